#pragma once

#include "TDaten.h"
#include "TKategorie.h"

#include <QList>
#include <QString>

#include <array>

// One caption/value pair of the record view. The value label carries the
// name, the caption label the same name with a final "T".
struct RecordViewLabel
{
    QString Name;         // "AFirmaLang"
    QString CaptionName;  // "AFirmaLangT"; empty for values without a caption
    QString Caption;
    QString Value;
    bool Shown = false;
};

// The view's three pages, in tab order.
enum class RecordViewPage { TabAllgemein = 0, TabFahrzeugdaten = 1, TabAnhaenger = 2 };

// Everything the record view shows of one article, and what its printout
// prints: the texts and which of them the category lets through.
struct RecordViewContent
{
    QString Caption;
    QString Inventarnr;  // "Inventarnummer: " + the number
    QString Note;
    std::array<QList<RecordViewLabel>, 3> Pages;
    bool VehicleTabVisible = true;
    bool TrailerTabVisible = true;
    QString VehicleTabCaption = QStringLiteral("Fahrzeug");
    QString TrailerTabCaption = QStringLiteral("Anhänger");

    const QList<RecordViewLabel> &page(RecordViewPage p) const { return Pages[size_t(p)]; }
    // The pair whose value label has this name; nullptr when none.
    const RecordViewLabel *label(const QString &name) const;
};

// What the texts depend on besides the article and its category.
struct RecordViewSettings
{
    qint32 QueryMode = 3;  // 1 Standard, 2 Erweitert, 3 Voll
    // The collection's currency text; the money and date patterns are the
    // program's (Formatting), as in the grid.
    QString Currency;
    // The value increase measures the estimate instead of the unit price.
    bool WertsteigerungSchaetzwert = false;
};

// The open collection's query mode and currency and the value-increase
// option.
RecordViewSettings CurrentRecordViewSettings();

// category: the article's own category; nullptr (a number the collection
// lacks) shows the article as a category with the default switches would.
RecordViewContent BuildRecordViewContent(const TDaten &record, const TKategorie *category,
                                         const RecordViewSettings &settings);

// Single texts, shared with the printout.
namespace RecordViewTexts {
// "?" for a date field holding no date.
QString date(double dayNumber);
QString stamp(double dayNumber);
QString money(double amount, const RecordViewSettings &settings);
QString yesNo(bool flag);
// "./." without a purchase price, else the percentage with two decimals.
QString valueIncrease(const TDaten &record, bool againstEstimate);
} // namespace RecordViewTexts
