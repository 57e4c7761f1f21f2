#include "RecordViewCommandInstaller.h"

#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "PrintCommands.h"
#include "RecordSheet.h"

namespace {

// The printout reads the view's pairs by the names of their value labels.
RecordSheet SheetOf(const RecordPrintRequest &request)
{
    const RecordViewContent &c = request.Content;
    RecordSheet sheet;
    sheet.Caption = c.Caption;
    sheet.CategoryNumber = request.CategoryNumber;
    if (const TKategorie *category = collection().Category(request.CategoryNumber))
        sheet.CategoryName = Cp1252Codec::toUnicode(category->Name);
    sheet.Picture1Name = request.Picture1Name;
    sheet.Picture2Name = request.Picture2Name;
    sheet.VehicleTabVisible = c.VehicleTabVisible;
    sheet.TrailerTabVisible = c.TrailerTabVisible;
    sheet.VehicleTabCaption = c.VehicleTabCaption;
    sheet.TrailerTabCaption = c.TrailerTabCaption;
    sheet.Note = c.Note;
    for (const QList<RecordViewLabel> &page : c.Pages) {
        for (const RecordViewLabel &l : page)
            sheet.Labels.insert(l.Name, SheetLabel{l.Caption, l.Value, l.Shown});
    }
    return sheet;
}

} // namespace

RecordPrintCommand ProgramRecordPrintCommand()
{
    return [](QWidget *parent, const RecordPrintRequest &request) {
        PrintRecordSheet(parent, SheetOf(request), request.PrintWithPictures);
    };
}
