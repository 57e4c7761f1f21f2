#pragma once

#include "TDaten.h"

#include <QString>

#include <array>
#include <optional>

// The 105 columns of the text export and the elements the text import
// recognises. Both lists hold the same names; the import list has elements
// 1 and 2 the other way round ("Nummer Kategorie" before "Kategorie").
namespace TextColumns {

constexpr int Count = 105;
constexpr int CategoryName = 1;      // export column
constexpr int CategoryNumber = 2;    // export column
constexpr int Note = 104;

} // namespace TextColumns

extern const std::array<QString, TextColumns::Count> ExportColumnOrder;
extern const std::array<QString, TextColumns::Count> ImportElementList;

namespace TextColumns {

// The record's text field a column shows unchanged; none for columns whose
// value is computed or converted.
std::optional<TextField> textField(int column);
// The yes/no flag a column shows as "Ja" / "Nein"; nullptr for others.
quint8 *flagField(TDatenFelder &record, int column);
const quint8 *flagField(const TDatenFelder &record, int column);
// The amount or length a column shows with two decimals ("Preis",
// "Kaufpreis", "Schätzwert", "Länge", "Länge Anhänger").
double *amountField(TDatenFelder &record, int column);
const double *amountField(const TDatenFelder &record, int column);

} // namespace TextColumns
