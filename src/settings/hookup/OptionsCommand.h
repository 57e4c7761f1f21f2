#pragma once

class THauptfenster;

// Binds "&Einstellungen..." to the window. After OK the window takes the
// changed settings: the automatic-save timer, the date format, the status
// line and the grid; a confirmed currency change converts every article's
// prices and gives the collection its new currency.
void InstallOptionsCommand(THauptfenster &window);

// The command itself (what the menu entry runs). Returns whether OK was
// pressed.
bool RunOptionsCommand(THauptfenster &window);
