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
// Inline: export and import ask for every article.
inline quint8 *flagField(TDatenFelder &r, int column)
{
    switch (column) {
    case 25: return &r.Lieferbar;
    case 29: return &r.OVP;
    case 30: return &r.Gealtert;
    case 31: return &r.Bausatz;
    case 48: return &r.ZToenungen;
    case 49: return &r.ZFarbumkehrungen;
    case 57: return &r.ZSchlepploch;
    case 58: return &r.ZUnterfahrHeck;
    case 59: return &r.ZUnterfahrSeite;
    case 60: return &r.ZMotorisiert;
    case 69: return &r.AToenungen;
    case 70: return &r.AFarbumkehrungen;
    case 75: return &r.AUnterfahrHeck;
    case 76: return &r.AUnterfahrSeite;
    default: return nullptr;
    }
}

inline const quint8 *flagField(const TDatenFelder &record, int column)
{
    return flagField(const_cast<TDatenFelder &>(record), column);
}

// The amount or length a column shows with two decimals ("Preis",
// "Kaufpreis", "Schätzwert", "Länge", "Länge Anhänger").
inline double *amountField(TDatenFelder &r, int column)
{
    switch (column) {
    case 18: return &r.Preis;
    case 20: return &r.Kaufpreis;
    case 36: return &r.Schaetzwert;
    case 50: return &r.ZLaenge;
    case 71: return &r.ALaenge;
    default: return nullptr;
    }
}

inline const double *amountField(const TDatenFelder &record, int column)
{
    return amountField(const_cast<TDatenFelder &>(record), column);
}

} // namespace TextColumns
