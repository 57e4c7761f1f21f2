#pragma once

class THauptfenster;

// Binds "Auf Updates überprüfen", both FAQ entries and the two feedback
// mails to the window, and fills its automatic update check, which reports
// into status panel 0.
void InstallOnlineCommands(THauptfenster &window);
