/*
 * Returns the German explanation for a query mode. The switch compares against the three mode
 * constants, so any other number, 0 included, yields an empty string.
 */
#include "QueryModeTexts.h"

QString QueryModeTexts::explanation(int queryMode)
{
    switch (queryMode) {
    case Standard:
        return QStringLiteral("Für den Einstieg: Die Eingabemaske fragt die üblichen Angaben zu einem Modell ab. "
                              "Sammlerdetails wie Sammelnummer, Prägung oder Raddurchmesser bleiben ausgeblendet.");
    case Erweitert:
        return QStringLiteral("Zusätzlich zu den üblichen Angaben fragt die Eingabemaske Details wie Seriennummer, "
                              "Raddurchmesser, Bemalung, Lenkrad, Sattelpfanne und Prägung ab.");
    case Voll:
        return QStringLiteral("Alle Felder stehen zur Verfügung, auch Sammelnummern, Tönungen, Farbumkehrungen, "
                              "Spiegel und Schlepplöcher: für Sammler, die jedes Detail erfassen möchten.");
    default:
        return {};
    }
}
