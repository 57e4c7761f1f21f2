#pragma once

#include <QString>

// Texts only the printouts and the statistics window use.
namespace PrintTexts {

inline const QString ProgramName = QStringLiteral("Karvelo Version 2.5.1");
inline const QString CollectionTotal = QStringLiteral("Gesamte Sammlung:");
inline const QString StatisticsCaption = QStringLiteral("Karvelo - Statistik");
inline const QString OrientationQuestion = QStringLiteral(
    "Die Papierausrichtung im Drucker entspricht nicht der im Dokument. Soll die Papierausrichtung im Drucker der "
    "des Dokumentes angepasst werden?");

} // namespace PrintTexts
