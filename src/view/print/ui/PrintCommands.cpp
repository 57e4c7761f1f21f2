/*
 * Runs the program's print jobs on one shared QPrinter: record sheets and article lists here, plus
 * the statistics window's dialog. Each job picks a printer through ChoosePrinter, which tests can
 * replace with SetPrinterChooser. It then opens a PainterCanvas, reports a printer that refuses to
 * start, and calls End to finish the job. ListPrintJobFor gathers the layout, captions and cell
 * context of the current view so that the list printout matches the grid.
 */
#include "PrintCommands.h"

#include "Clock.h"
#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "ColumnLayoutRules.h"
#include "EPictureError.h"
#include "Formatting.h"
#include "MessageBoxes.h"
#include "PainterCanvas.h"
#include "PrintTexts.h"
#include "ProgramTexts.h"
#include "RecordPrintout.h"
#include "TGesamtfenster.h"
#include "TOptionen.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>

namespace {

PrinterChooser &chooserSlot()
{
    // Starts out empty, which selects the print dialog.
    static PrinterChooser chooser;
    return chooser;
}

QString today(const QString &pattern)
{
    return Formatting::dateTime(pattern, Clock::today());
}

} // namespace

bool ChoosePrinter(QPrinter &printer, QWidget *parent)
{
    // An installed, non-empty chooser replaces the dialog entirely.
    if (const PrinterChooser &chooser = chooserSlot())
        return chooser(printer, parent);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

QString PrintJobFailedMessage()
{
    return QStringLiteral("Der Druckauftrag konnte nicht begonnen werden.");
}

QPrinter &SharedPrinter()
{
    // Freed with the application object, while the printing plugins still exist.
    static QPrinter *printer = nullptr;
    if (!printer) {
        // The printer is created on the first call only. Every later call returns the same object,
        // so the user's choices carry over to the next printout.
        printer = new QPrinter(QPrinter::HighResolution);
        // Resetting the pointer after the delete lets a later call build a new printer instead of
        // using a freed one.
        qAddPostRoutine([] {
            delete printer;
            printer = nullptr;
        });
    }
    return *printer;
}

PrinterChooser SetPrinterChooser(PrinterChooser chooser)
{
    // The previous chooser is handed back, so a caller can reinstall it afterwards.
    return std::exchange(chooserSlot(), std::move(chooser));
}

bool PrintRecordSheet(QWidget *parent, const RecordSheet &sheet, bool withPictures)
{
    QPrinter &printer = SharedPrinter();
    // Portrait is set before the dialog opens, so the dialog starts from it.
    printer.setPageOrientation(QPageLayout::Portrait);
    if (!ChoosePrinter(printer, parent))
        return false;
    printer.setDocName(RecordPrintTitle(sheet));
    PainterCanvas canvas(printer);
    // If the canvas could not begin a job, the user gets the printer error and nothing is printed.
    if (!canvas.IsActive()) {
        MessageBoxes::show(parent, BeepKind::Stop, MessageBoxes::Kind::Error, PrintJobFailedMessage(), QMessageBox::Ok);
        return false;
    }
    // The printout checks this while running and stops once the printer reports Aborted.
    canvas.SetAbortCheck([&printer] { return printer.printerState() == QPrinter::Aborted; });
    RecordPrintOptions options;
    options.PrinterFontSize = Optionen().PrinterFontSize;
    options.WithPictures = withPictures;
    options.DateText = today(QStringLiteral("ddddd"));
    try {
        PrintRecord(canvas, sheet, options);
    } catch (const EPictureError &error) {
        // A sheet without its picture is no finished printout.
        printer.abort();
        canvas.End();
        MessageBoxes::show(parent, BeepKind::Stop, MessageBoxes::Kind::Error, error.message(), QMessageBox::Ok);
        return false;
    }
    // A failure while finishing the job also counts as no printout.
    return canvas.End();
}

bool PrintRecordSheet(QWidget *parent, const TDaten &record, bool withPictures)
{
    // The category is looked up by the record's number, and the sheet uses the view settings in
    // force now.
    const RecordSheet sheet = RecordSheetFor(record, collection().Category(record.Kategorie), CurrentRecordViewSettings());
    return PrintRecordSheet(parent, sheet, withPictures);
}

bool PrintArticleList(QWidget *parent, const ListPrintJob &job, bool withDialog)
{
    QPrinter &printer = SharedPrinter();
    // Printing without the dialog uses whatever the shared printer kept from the previous job.
    if (withDialog && !ChoosePrinter(printer, parent))
        return false;
    return PrintArticleList(parent, printer, job);
}

bool PrintArticleList(QWidget *parent, QPrinter &printer, const ListPrintJob &job)
{
    // The question comes only for portrait paper with a layout ListWantsLandscape accepts.
    // Answering No prints in portrait. A Yes stays on the shared printer for later list jobs.
    if (printer.pageLayout().orientation() != QPageLayout::Landscape && ListWantsLandscape(int(job.Layout.size()))) {
        const auto answer = MessageBoxes::show(parent, BeepKind::Exclamation, MessageBoxes::Kind::Confirmation,
                                               PrintTexts::OrientationQuestion, QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes)
            printer.setPageOrientation(QPageLayout::Landscape);
    }
    printer.setDocName(job.Title);
    PainterCanvas canvas(printer);
    if (!canvas.IsActive()) {
        MessageBoxes::show(parent, BeepKind::Stop, MessageBoxes::Kind::Error, PrintJobFailedMessage(), QMessageBox::Ok);
        return false;
    }
    // A copy keeps the caller's job unchanged. The font size is always refreshed, and the date is
    // filled only when the caller left it empty.
    ListPrintJob filled = job;
    filled.PrinterFontSize = Optionen().PrinterFontSize;
    if (filled.DateText.isEmpty())
        filled.DateText = today(QStringLiteral("ddddd"));
    PrintList(canvas, filled);
    return canvas.End();
}

ListPrintJob ListPrintJobFor(const CollectionState &collection, DataFileViewState &viewState,
                             const TKatMarke &layoutMarks, const CellContext &context,
                             std::function<bool(const TDaten &)> filter, const QString &viewTitle)
{
    using namespace ColumnLayoutRules;
    const qint32 view = viewState.CurrentCategory;
    ListPrintJob job;
    job.FirstRecord = collection.FirstRecord;
    job.View = view;
    job.Filter = std::move(filter);
    job.Layout = ViewLayout(view, viewState, collection);
    const TKategorie *category = ViewCategory(view, collection);
    for (const TZelle &z : job.Layout)
        job.HeaderCaptions << HeaderCaption(z.FieldId, category);
    job.Cell = context;
    // The view's own marks replace any marks the passed context carried.
    job.Cell.Marks = ViewMarks(view, layoutMarks, collection);
    job.Cell.HerstellerColumnShown = HasColumn(job.Layout, 79);
    job.Cell.ModellColumnShown = HasColumn(job.Layout, 80);
    job.ViewTitle = viewTitle;
    job.Currency = Cp1252Codec::toUnicode(collection.Currency);
    job.FilePath = viewState.FilePath;
    job.PrinterFontSize = Optionen().PrinterFontSize;
    return job;
}

void ShowStatistics(QWidget *parent, const CollectionState &collection)
{
    // The window lives on the stack, and exec blocks until the user closes it.
    TGesamtfenster window(collection, parent);
    window.SetInput(collection.RecordListHead, collection.DataFileName, collection.RecordCount());
    window.exec();
}
