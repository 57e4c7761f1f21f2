#pragma once

class DocumentCommands;
class THauptfenster;

// Fills the document commands' steps for text import (Open with .txt or
// .csv), text export (Save as a text kind) and the sibling railway file
// (Open with .tsd), and binds "&Importieren..." (Open with the CSV kind
// preselected) and "&Exportieren..." (Save as with the CSV kind).
void InstallImportExportCommands(THauptfenster &window, DocumentCommands &documents);
