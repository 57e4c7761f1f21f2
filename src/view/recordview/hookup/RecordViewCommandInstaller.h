#pragma once

#include "RecordPrintRequest.h"

class THauptfenster;

// Binds "Artikel ö&ffnen", the grid popup's "&Öffnen..." (and through it the
// grid's double click and Enter) to the record view of the selected
// article, stepping through the window's current view and filter.
void InstallRecordViewCommand(THauptfenster &window, RecordPrintCommand print);

// The same with the program's record printout.
void InstallRecordViewCommand(THauptfenster &window);

// The program's record printout (print dialog, then the sheet) as the
// view's print command.
RecordPrintCommand ProgramRecordPrintCommand();
