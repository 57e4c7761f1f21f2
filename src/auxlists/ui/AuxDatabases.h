#pragma once

#include "AuxListLoader.h"

class AuxListPrompter;
class QWidget;
class TAddressLists;
class THilfsDBLists;

// What the main window calls for the shared list file and its maintenance.
// `prompter` null means real message boxes and file choosers.

// At start: fills both sets from "Hilfsdatenbanken.hdb" in the data folder,
// retrying, asking for another file or falling back to the default lists.
AuxListLoader::Result LoadAuxDatabases(QWidget *parent, TAddressLists &addresses, THilfsDBLists &lists,
                                       AuxListPrompter *prompter = nullptr);
// At close and after the maintenance dialog: writes both sets to the list
// file; a failure is shown and the previous file stays. True when saved.
bool SaveAuxDatabases(QWidget *parent, const TAddressLists &addresses, const THilfsDBLists &lists,
                      AuxListPrompter *prompter = nullptr);
// The "Hilfsdatenbanken" command: the maintenance dialog on copies; on OK
// the sets are replaced and saved. True when confirmed with OK.
bool RunAuxListMaintenance(QWidget *parent, THilfsDBLists &lists, TAddressLists &addresses,
                           AuxListPrompter *prompter = nullptr);
