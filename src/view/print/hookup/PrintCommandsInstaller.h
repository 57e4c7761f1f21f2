#pragma once

class THauptfenster;

// Binds "&Drucken..." (print dialog first), the print tool button (prints
// at once) and "&Gesamtstatistik..." with its tool button to the window.
void InstallPrintCommands(THauptfenster &window);
