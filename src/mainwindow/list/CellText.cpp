/*
 * Turns one article field into the text of a grid cell. CellText switches on the field number.
 * Number parts are joined by CompositeNumber, which leaves out parts that have their own columns;
 * money fields are formatted with the collection's currency; flags become a fixed word or nothing.
 * Some fields stay blank unless the query mode is extended (2) or full (3), and texts stored as
 * CP1252 bytes are decoded at the end.
 */
#include "CellText.h"

#include "RecordFields.h"

#include "ArticleTexts.h"
#include "Cp1252Codec.h"
#include "DayNumbers.h"
#include "Formatting.h"

namespace {

QString money(double amount, const CellContext &c)
{
    return Formatting::price(amount, c.Currency);
}

QString flagWord(bool set, const char *word)
{
    return set ? QString::fromUtf8(word) : QString();
}

// The second part follows after a space only when it is not empty and has no column of its own;
// for example, "a" and "b" with no mark give "a b".
QByteArray suffixText(QByteArrayView first, QByteArrayView second, bool secondMark)
{
    QByteArray text = first.toByteArray();
    if (!secondMark && !second.isEmpty())
        text.append(' ').append(second);
    return text;
}

// Maker and model go before the description only where they are not columns. With neither column
// shown the prefix is "X Y "; with either column shown, only the model is added, and only if its
// own column is hidden.
QByteArray descriptionPrefix(const TDaten &r, const CellContext &c)
{
    const QByteArrayView h = r.Hersteller();
    const QByteArrayView m = r.Modell();
    QByteArray prefix;
    if (c.HerstellerColumnShown || c.ModellColumnShown) {
        if (!c.ModellColumnShown && !m.isEmpty())
            prefix.append(m).append(' ');
        return prefix;
    }
    if (!h.isEmpty())
        prefix.append(h).append(' ');
    if (!m.isEmpty())
        prefix.append(m).append(' ');
    return prefix;
}

} // namespace

// Example: prefix "A", number "12" and suffixes "b" and "c" with no marks give "A 12 b c"; with
// the first suffix's mark set the result is "A 12", because the second suffix is dropped along
// with the first.
QByteArray CompositeNumber(QByteArrayView prefix, QByteArrayView number, QByteArrayView suffix1,
                           QByteArrayView suffix2, bool prefixMark, bool suffix1Mark, bool suffix2Mark)
{
    // With both the prefix and the first suffix in columns, only the number remains, whatever the
    // second suffix's mark says.
    if (prefixMark && suffix1Mark)
        return number.toByteArray();
    QByteArray s;
    if (!prefixMark && !prefix.isEmpty())
        s.append(prefix).append(' ');
    s.append(number);
    // An empty first suffix also ends the text, so a second suffix never shows without a first.
    if (suffix1Mark || suffix1.isEmpty())
        return s;
    s.append(' ').append(suffix1);
    if (!suffix2Mark && !suffix2.isEmpty())
        s.append(' ').append(suffix2);
    return s;
}

QString CellText(qint32 id, const TDaten &r, const CellContext &c)
{
    // Modes 2 and 3 count as extended, and only mode 3 counts as full, so mode 1 hides every field
    // gated by either flag.
    const bool extended = c.QueryMode >= 2;
    const bool full = c.QueryMode == 3;
    const TKatMarke &m = c.Marks;
    switch (id) {
    case 3:
        return Cp1252Text(CompositeNumber(r.NummerPrae(), r.Nummer(), r.NummerSuff1(), r.NummerSuff2(),
                                    m.VorNummer, m.NachNr1, m.NachNr2));
    case 4:
        return Cp1252Text(suffixText(r.NummerSuff1(), r.NummerSuff2(), m.NachNr2));
    case 6:
    case 9:
        return full ? Cp1252Text(*RecordFields::text(id, r)) : QString();
    case 7:
        return full ? Cp1252Text(CompositeNumber(r.SammlerPrae(), r.Sammler(), r.SammlerSuff1(), r.SammlerSuff2(),
                                           m.VorSammlernr, m.NachSammlernr1, m.NachSammlernr2))
                    : QString();
    case 8:
        return full ? Cp1252Text(suffixText(r.SammlerSuff1(), r.SammlerSuff2(), m.NachSammlernr2)) : QString();
    case 10:
        return QString::number(r.Stueck);
    case 13:
        // descriptionPrefix returns a fresh array, so appending the description to it changes no
        // stored text.
        return Cp1252Text(descriptionPrefix(r, c).append(r.Beschreibung()));
    case 15: case 16: case 17: case 18: case 19: case 20:
        return money(RecordFields::amount(id, r), c);
    case 21:
        // Gain in percent over the purchase price: price 150 and purchase price 100 give (150 -
        // 100) / 100 * 100 = 50, with two decimals and a percent sign. Without a positive purchase
        // price there is nothing to divide by, and the cell stays empty.
        if (r.Kaufpreis > 0)
            return Formatting::number((r.Preis - r.Kaufpreis) / r.Kaufpreis * 100, 2) + QLatin1Char('%');
        return {};
    case 22:
        // Articles without a purchase date carry DayNumbers::NoDate and show an empty cell.
        if (r.Kaufdatum == DayNumbers::NoDate)
            return {};
        return Formatting::date(r.Kaufdatum);
    case 24:
        return flagWord(r.Lieferbar, "Lieferbar");
    case 25:
        // The end of availability shows only for articles that are no longer available.
        return r.Lieferbar ? QString() : Cp1252Text(r.LieferbarBis());
    case 27:
        return extended ? Cp1252Text(r.Seriennummer()) : QString();
    case 28: return flagWord(r.OVP, "OVP");
    case 29: return flagWord(r.Gealtert, "Gealtert");
    case 77: return flagWord(r.Bausatz, "Bausatz");
    case 78: return flagWord(r.ZMotorisiert, "Motorisiert");
    case 31: return ArticleTexts::Condition(r.Zustand);
    case 33: return ArticleTexts::Scope(r.Modellumfang);
    case 35: case 36: case 46: case 48: case 50: case 51: case 56: case 57: case 67: case 68: case 69:
        return extended ? Cp1252Text(*RecordFields::text(id, r)) : QString();
    case 40:
    case 61:
        return Cp1252Text(RecordFields::effectiveRoofColour(id, r));
    // These tint, colour-reversal and tow-hole flags need full mode as well as the set flag, while
    // the underrun-guard flags show in every mode.
    case 43: return flagWord(full && r.ZToenungen, "Tönungen vorhanden");
    case 44: return flagWord(full && r.ZFarbumkehrungen, "Farbumkehrungen vorhanden");
    case 47: return full ? Cp1252Text(r.ZSpiegel()) : QString();
    case 52: return flagWord(full && r.ZSchlepploch, "Schlepploch");
    case 53: return flagWord(r.ZUnterfahrHeck, "Unterfahrschutz Heck");
    case 54: return flagWord(r.ZUnterfahrSeite, "Seitenunterfahrschutz");
    case 64: return flagWord(full && r.AToenungen, "Tönungen vorhanden (Anhänger)");
    case 65: return flagWord(full && r.AFarbumkehrungen, "Farbumkehrungen vorhanden (Anhänger)");
    case 70: return flagWord(r.AUnterfahrHeck, "Unterfahrschutz Heck Anhänger");
    case 71: return flagWord(r.AUnterfahrSeite, "Seitenunterfahrschutz Anhänger");
    case 45: return ArticleTexts::Length(r.ZLaenge);
    case 66: return ArticleTexts::Length(r.ALaenge);
    // The overall length adds the vehicle's and the trailer's lengths before formatting.
    case 74: return ArticleTexts::Length(r.ZLaenge + r.ALaenge);
    case 80:
        // The model column puts the maker in front when the maker has no column of its own, giving
        // for example "X Y".
        if (!c.HerstellerColumnShown && !r.Hersteller().isEmpty())
            return Cp1252Text(r.Hersteller().toByteArray().append(' ').append(r.Modell()));
        return Cp1252Text(r.Modell());
    // These numbers are never columns and give empty text.
    case 39: case 60: case 72: case 73: case 75: case 76:
        return {};
    default:
        // The fields shown as stored: 0, 1, 2, 5, 11, 12, 14, 23, 26, 30, 32,
        // 34, 37, 38, 41, 42, 49, 55, 58, 59, 62, 63, 79, 81 and the extras.
        if (const auto t = RecordFields::text(id, r))
            return Cp1252Text(*t);
        return {};
    }
}
