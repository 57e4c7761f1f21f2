/*
 * Wires text import, text export and loading of the sibling file into the document commands, then
 * binds the import and export menu entries to the Open and Save as steps with the CSV kind. Each
 * installed step holds the window's BusyScope while it runs and builds its own prompts with the
 * window as parent, so their dialogs go away when the step ends.
 */
#include "ImportExportCommandsInstaller.h"

#include "DocumentCommands.h"
#include "SaveFilters.h"
#include "SiblingImport.h"
#include "THauptfenster.h"
#include "TextExport.h"
#include "TextImport.h"
#include "WidgetImportExportPrompts.h"

void InstallImportExportCommands(THauptfenster &window, DocumentCommands &documents)
{
    // The stored lambdas keep these raw pointers, so the window and the document commands must
    // outlive every step installed here.
    THauptfenster *w = &window;
    DocumentCommands *d = &documents;

    // The dialogs of one import live exactly as long as the import.
    documents.ImportTextFile = [w](const QString &path) {
        THauptfenster::BusyScope busy(*w);
        WidgetImportExportPrompts prompts(w);
        // The import is handed FillGrid as its callback, so the grid is redrawn from the changed
        // collection.
        ImportTextFile(path, *w, prompts, [w] { w->FillGrid(); });
    };
    documents.ExportTextFile = [w](const QString &path, char separator) {
        THauptfenster::BusyScope busy(*w);
        WidgetImportExportPrompts prompts(w);
        ExportTextFile(path, separator, prompts);
    };
    documents.LoadSiblingFile = [w, d](const QString &path) {
        THauptfenster::BusyScope busy(*w);
        // Returns whatever LoadSiblingFile returns; after an open it calls NewCollectionAfterOpen
        // through the callback.
        return LoadSiblingFile(path, *w, [d] { d->NewCollectionAfterOpen(); });
    };

    window.setCommand(QStringLiteral("MenuDateiImportieren"),
                      [d] { d->MenuDateiOeffnenClick(SaveFilters::Open::CsvFile); });
    window.setCommand(QStringLiteral("MenuDateiExportieren"),
                      [d] { d->MenuDateiSpeichernunterClick(SaveFilters::Csv); });
    // Recomputes the enabled state of every action now that the import and export entries have
    // handlers.
    window.refreshCommandStates();
}
