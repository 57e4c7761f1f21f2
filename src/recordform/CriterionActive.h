#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <cstddef>

// The criteria that are no texts, in the order they are evaluated. A text
// criterion needs no flag: it takes part when its pattern is not empty.
enum class Criterion : std::size_t {
    Stueck,
    Preis,
    Kaufpreis,
    Kaufdatum,
    Lieferbar,
    OVP,
    Gealtert,
    Zustand,
    Schaetzwert,
    Modellumfang,
    Bausatz,
    ZMotorisiert,
    ZDachKarosserie,
    ZToenungen,
    ZFarbumkehrungen,
    ZLaenge,
    ZSchlepploch,
    ZUnterfahrHeck,
    ZUnterfahrSeite,
    ADachKarosserie,
    AToenungen,
    AFarbumkehrungen,
    ALaenge,
    AUnterfahrHeck,
    AUnterfahrSeite,
    Count
};

// Which of those criteria take part: set from the query mask's controls
// (a number box with text, a check box not grayed, condition and model
// scope not "Ignorieren").
struct CriterionActive
{
    std::array<quint8, std::size_t(Criterion::Count)> Flags{};

    bool operator[](Criterion c) const { return Flags[std::size_t(c)] != 0; }
    void Set(Criterion c, bool active) { Flags[std::size_t(c)] = active ? 1 : 0; }

    friend bool operator==(const CriterionActive &, const CriterionActive &) = default;
};

// The query mask's control that decides whether the criterion takes part
// ("EStueck", "EOVP", "Zust_Ignorieren", "EModellumfang", ...).
const char *ControlNameOf(Criterion c);

// The taking-part flags from the closed mask: `takesPart` answers for a
// number or date edit (its trimmed text is not empty) and a check box (not
// grayed); condition and scope take part unless on "Ignorieren".
template <class TakesPart>
CriterionActive ActiveFromMask(const TakesPart &takesPart, bool conditionIgnored, bool scopeIgnored)
{
    CriterionActive active;
    for (std::size_t i = 0; i < std::size_t(Criterion::Count); ++i) {
        const auto c = Criterion(i);
        if (c == Criterion::Zustand)
            active.Set(c, !conditionIgnored);
        else if (c == Criterion::Modellumfang)
            active.Set(c, !scopeIgnored);
        else
            active.Set(c, takesPart(QString::fromLatin1(ControlNameOf(c))));
    }
    return active;
}
