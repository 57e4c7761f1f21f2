/*
 * Builds display texts for article values: numbers joined from their parts, lengths with their
 * unit, and names looked up by index with a range check.
 */
#include "ArticleTexts.h"

#include "Formatting.h"
#include "ProgramTexts.h"
#include "TDaten.h"

namespace ArticleTexts {

namespace {

QByteArray composedNumber(QByteArrayView prefix, QByteArrayView number, QByteArrayView suffix1,
                          QByteArrayView suffix2)
{
    QByteArray text;
    // Without a prefix the text starts with the number itself; the blanks before both suffixes
    // always stay, so "12" with empty suffixes gives "12" and two blanks.
    if (!prefix.isEmpty())
        text.append(prefix).append(' ');
    return text.append(number).append(' ').append(suffix1).append(' ').append(suffix2);
}

} // namespace

QByteArray CatalogueNumber(const TDatenFelder &a)
{
    return composedNumber(a.NummerPrae(), a.Nummer(), a.NummerSuff1(), a.NummerSuff2());
}

QByteArray CollectorNumber(const TDatenFelder &a)
{
    return composedNumber(a.SammlerPrae(), a.Sammler(), a.SammlerSuff1(), a.SammlerSuff2());
}

QString Length(double millimetres)
{
    return Formatting::number(millimetres, 2) + QLatin1Char(' ') + ProgramTexts::LengthUnit;
}

QString ColourSpecials(bool tints, bool inversions)
{
    // Both flags together take the shorter "vorh." form; the single cases spell it out.
    if (tints && inversions)
        return QStringLiteral("Tönungen und Farbumkehrungen vorh.");
    if (tints)
        return QStringLiteral("Tönungen vorhanden");
    if (inversions)
        return QStringLiteral("Farbumkehrungen vorhanden");
    return {};
}

QString UnderrunGuard(bool rear, bool side)
{
    if (rear && side)
        return QStringLiteral("Heck + Seite");
    if (rear)
        return QStringLiteral("Heck");
    if (side)
        return QStringLiteral("Seite");
    return ProgramTexts::NoText;
}

QString Condition(qint32 grade)
{
    // A negative or too large grade from a damaged file yields an empty text instead of a read
    // outside the table.
    if (grade < 0 || grade >= qint32(ProgramTexts::ConditionNames.size()))
        return {};
    return ProgramTexts::ConditionNames[size_t(grade)];
}

QString Scope(qint32 scope)
{
    if (scope < 0 || scope >= qint32(ProgramTexts::ModelScopeNames.size()))
        return {};
    return ProgramTexts::ModelScopeNames[size_t(scope)];
}

} // namespace ArticleTexts
