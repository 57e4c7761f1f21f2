/*
 * Flattens the record view's content into one sheet keyed by label name, so the printout can fetch
 * any label by name without knowing which page it sits on. RecordSheetFor builds that content from
 * an article, its category and the view settings. It then passes the content on with the category
 * name and picture names converted from Windows-1252 text.
 */
#include "RecordSheet.h"

#include "Cp1252Codec.h"
#include "TDaten.h"
#include "TKategorie.h"

RecordSheet RecordSheetFromView(const RecordViewContent &content, qint32 categoryNumber, const QString &categoryName,
                                const QString &picture1Name, const QString &picture2Name)
{
    RecordSheet sheet;
    sheet.Caption = content.Caption;
    sheet.CategoryNumber = categoryNumber;
    sheet.CategoryName = categoryName;
    sheet.Picture1Name = picture1Name;
    sheet.Picture2Name = picture2Name;
    sheet.VehicleTabVisible = content.VehicleTabVisible;
    sheet.TrailerTabVisible = content.TrailerTabVisible;
    sheet.VehicleTabCaption = content.VehicleTabCaption;
    sheet.TrailerTabCaption = content.TrailerTabCaption;
    sheet.Note = content.Note;
    // Labels from every page go into one map. If a name appears on two pages, the later label
    // wins, because QMap::insert replaces an existing key.
    for (const QList<RecordViewLabel> &page : content.Pages) {
        for (const RecordViewLabel &label : page)
            sheet.Labels.insert(label.Name, SheetLabel{label.Caption, label.Value, label.Shown});
    }
    return sheet;
}

RecordSheet RecordSheetFor(const TDaten &record, const TKategorie *category, const RecordViewSettings &settings)
{
    // A null category gives an empty category name, but the category number still comes from the
    // record itself.
    return RecordSheetFromView(BuildRecordViewContent(record, category, settings), record.Kategorie,
                               category ? Cp1252Codec::toUnicode(category->Name) : QString(),
                               Cp1252Codec::toUnicode(record.Bild1()), Cp1252Codec::toUnicode(record.Bild2()));
}
