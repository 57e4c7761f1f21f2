#pragma once

#include "Formatting.h"

#include <QMap>
#include <QString>

class TDaten;
class TKategorie;

// One caption/value pair of the record view. The caption is shown exactly
// when the value is.
struct SheetLabel
{
    QString Caption;
    QString Text;
    bool Visible = false;
};

// What the record view shows of one article, by the names of its value
// labels ("AFirmaKurz", "AZ1", "AAToenungFarbe", ...): the record printout
// prints exactly this. The view fills one from its labels, or
// BuildRecordSheet computes the same from the record.
struct RecordSheet
{
    QString Caption;         // the view's window caption
    qint32 CategoryNumber = 0;
    QString CategoryName;
    QString Picture1Name;
    QString Picture2Name;
    bool VehicleTabVisible = false;
    bool TrailerTabVisible = false;
    QString VehicleTabCaption;
    QString TrailerTabCaption;
    QString Note;            // lines separated by line breaks
    QMap<QString, SheetLabel> Labels;

    // An unknown name reads as a hidden, empty label.
    SheetLabel Label(const QString &name) const { return Labels.value(name); }
};

// Everything besides record and category that decides the view's texts.
struct RecordSheetContext
{
    qint32 QueryMode = 3;  // 1 Standard, 2 Erweitert, 3 Voll
    QString Currency;
    Formatting::PriceFormat PriceFormat = Formatting::PriceFormat::AmountSpaceSymbol;
    bool IncreaseFromEstimate = false;  // the WertSchaetz setting
};

// The record view's captions, texts and visibility for the article;
// category is the article's own (nullptr: every switch off, no name).
RecordSheet BuildRecordSheet(const TDaten &record, const TKategorie *category, const RecordSheetContext &context);
