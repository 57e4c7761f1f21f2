#pragma once

#include "RecordViewContent.h"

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
// prints exactly this.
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

// The sheet of what a record view shows, by the names of its value labels.
RecordSheet RecordSheetFromView(const RecordViewContent &content, qint32 categoryNumber, const QString &categoryName,
                                const QString &picture1Name, const QString &picture2Name);

// The sheet of an article as the record view would show it.
RecordSheet RecordSheetFor(const TDaten &record, const TKategorie *category, const RecordViewSettings &settings);
