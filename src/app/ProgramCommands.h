#pragma once

class DocumentCommands;
class THauptfenster;

// Joins every command of the program to the main window as the program
// runs it: the document commands (made by the caller, who chooses their
// dialogs) and those of every other subsystem.
void InstallProgramCommands(THauptfenster &window, DocumentCommands &documents);
