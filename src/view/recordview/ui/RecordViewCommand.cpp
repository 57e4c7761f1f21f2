/*
 * Runs the record view for one article, using one dialog for the whole session. Each loop pass
 * selects the article's grid row when a hook is given, loads the picture names, creates the
 * picture windows for the view, fills the view and runs it modally. Afterwards the windows go to
 * the parent and are shown or closed according to the picture option. The Next and Prev flags,
 * cleared each time the view is shown, then pick the neighbour through StepInView. Any other way
 * of closing, or reaching the end of the chain, ends the loop.
 */
#include "RecordViewCommand.h"

#include "Cp1252Codec.h"
#include "PictureWindows.h"
#include "TAnsicht.h"
#include "TOptionen.h"

#include <QMenu>
#include <QPushButton>

void RunRecordView(QWidget *parent, PDaten record, const RecordViewHooks &hooks)
{
    if (!record)
        return;
    TAnsicht view(parent);
    view.setPrintCommand(hooks.Print);
    view.setPrompter(hooks.Prompter);
    view.CompaniesFolder = hooks.CompaniesFolder;

    while (record) {
        if (hooks.SelectRecordRow)
            hooks.SelectRecordRow(record);
        view.CategoryNumber = record->Kategorie;
        view.Prev()->show();
        view.Next()->show();
        view.Picture1Name = Cp1252Codec::toUnicode(record->Bild1());
        view.Picture2Name = Cp1252Codec::toUnicode(record->Bild2());
        // The view owns the picture windows while it is open.
        CreatePictureWindows(&view);
        view.ShowRecord(*record, hooks.AddressLists);
        view.ButtonDrucken()->show();
        view.Abbruch()->hide();
        view.AnsichtMenuDatei()->setEnabled(true);
        view.AnsichtMenuDatei()->menuAction()->setEnabled(true);
        view.BrowseMode = true;
        view.exec();

        CreatePictureWindows(parent);
        if (Optionen().GraphikZeige == TOptionen::PictureShow::Always && hooks.ShowRecordPicture)
            hooks.ShowRecordPicture();
        else
            ClosePictureWindows();

        if (view.NextPressed)
            record = StepInView(record, true, hooks.CurrentCategory, hooks.PassesFilter);
        else if (view.PrevPressed)
            record = StepInView(record, false, hooks.CurrentCategory, hooks.PassesFilter);
        else
            record = nullptr;
    }
}
