#pragma once

#include "TDaten.h"

#include <QByteArrayView>

#include <optional>

// Reading an article's field by its catalogue number, for the fields that
// are stored as they are shown or compared.
namespace RecordFields {

// The record's text field shown under fieldId; none for every other number.
std::optional<TextField> textFieldOf(int fieldId);
// The stored text of a text field; none for every other number.
std::optional<QByteArrayView> text(int fieldId, const TDaten &record);
// Whether fieldId is a flag of the record; the flag's value in *value.
bool flag(int fieldId, const TDaten &record, bool *value);
// Farbe Karosserie when the roof-like-body flag is set, else Farbe Dach;
// fieldId 40 for the vehicle, 61 for the trailer.
QByteArrayView effectiveRoofColour(int fieldId, const TDaten &record);
// Anzahl x the unit amount for 16, 18, 20; the amount itself for 15, 17, 19.
double amount(int fieldId, const TDaten &record);
// (Preis - Kaufpreis) / Kaufpreis, 0 without a purchase price.
double valueIncrease(const TDaten &record);

} // namespace RecordFields
