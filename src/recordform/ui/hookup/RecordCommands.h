#pragma once

#include "TDaten.h"

#include <QObject>

class RecordFormPrompter;
class THauptfenster;

// The main window's commands on one article: new, change and delete (also
// the delete step of Cut). Each runs the record form on a copy and puts the
// accepted copy back into the collection. A child of the window.
class RecordCommands : public QObject
{
public:
    explicit RecordCommands(THauptfenster &window);

    void MenuBearbeitenNeuClick();
    void MenuBearbeitenAendernClick();
    void MenuBearbeitenLoeschenClick();

    // Answers the form's child dialogs (tests); nullptr shows real ones.
    RecordFormPrompter *Prompter = nullptr;

private:
    void OfferPictures(TDaten &record);
    void NoteInventoryNumber(QByteArrayView text);
    void FindHighestInventoryNumber();
    // The next article of the view after `record` in display order.
    PDaten NextInView(PDaten record) const;

    THauptfenster &m_window;
};

// Binds "&Neuer Artikel...", "&Ändern...", "&Löschen...", their popup
// entries and tool buttons to the record form. Returns the commands, which
// live as long as the window.
RecordCommands *InstallRecordCommands(THauptfenster &window);
