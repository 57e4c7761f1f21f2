/*
 * Supplies the program's record printout as the view's print command. When it runs, it looks up
 * the category name by number in the open collection, where an unknown number leaves the name
 * empty, then builds a sheet from the view's texts and prints it.
 */
#include "RecordViewCommandInstaller.h"

#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "PrintCommands.h"
#include "RecordSheet.h"

RecordPrintCommand ProgramRecordPrintCommand()
{
    return [](QWidget *parent, const RecordPrintRequest &request) {
        QString categoryName;
        if (const TKategorie *category = collection().Category(request.CategoryNumber))
            categoryName = Cp1252Codec::toUnicode(category->Name);
        PrintRecordSheet(parent,
                         RecordSheetFromView(request.Content, request.CategoryNumber, categoryName,
                                             request.Picture1Name, request.Picture2Name),
                         request.PrintWithPictures);
    };
}
