#pragma once

#include "DataFileHost.h"
#include "ListPrintout.h"
#include "RecordSheet.h"

#include <functional>

class CollectionState;
class QPrinter;
class QWidget;
class TDaten;

// The program's printer with its settings, kept from one printout to the next.
QPrinter &SharedPrinter();

// Shows the print dialog for the printer; true when the user confirmed.
// Tests put a function here that sets up a PDF file instead.
using PrinterChooser = std::function<bool(QPrinter &printer, QWidget *parent)>;
// Returns the previous chooser; an empty function restores the dialog.
PrinterChooser SetPrinterChooser(PrinterChooser chooser);

// The print dialog, or the chooser installed above.
bool ChoosePrinter(QPrinter &printer, QWidget *parent);
// Said when the printer refuses to start a job.
QString PrintJobFailedMessage();

// The record view's print commands: print dialog, then the record sheet
// in portrait, with the pictures when asked. A picture that cannot be read
// stops the job with a message. True when a printout was made.
bool PrintRecordSheet(QWidget *parent, const RecordSheet &sheet, bool withPictures);
// The same for an article of the open collection, as the view shows it.
bool PrintRecordSheet(QWidget *parent, const TDaten &record, bool withPictures);

// The list of the current view. Asks to turn the paper when more than five
// columns meet portrait paper; withDialog false prints at once (tool button).
bool PrintArticleList(QWidget *parent, const ListPrintJob &job, bool withDialog);
// The same on a printer the caller has already chosen (its own dialog).
bool PrintArticleList(QWidget *parent, QPrinter &printer, const ListPrintJob &job);

// The list job for the current view of the open collection: layout,
// captions and number marks of the view, texts of the grid's cells.
// context carries query mode, money pattern, currency and date format.
ListPrintJob ListPrintJobFor(const CollectionState &collection, DataFileViewState &viewState,
                             const TKatMarke &layoutMarks, const CellContext &context,
                             std::function<bool(const TDaten &)> filter, const QString &viewTitle);

// The statistics window over the whole open collection, modal.
void ShowStatistics(QWidget *parent, const CollectionState &collection);
