#pragma once

#include "PictureCopyQuestions.h"
#include "TDaten.h"

#include <QObject>
#include <QString>

class DocumentCommands;
class QMimeData;
class THauptfenster;

// Cut, copy and paste of the selected article through the system
// clipboard. A child of the window.
class ClipboardCommands : public QObject
{
public:
    explicit ClipboardCommands(THauptfenster &window);

    void MenuBearbeitenKopierenClick();
    // Copy, then the delete command in its cutting form: the article goes
    // only when the user confirms.
    void MenuBearbeitenAusschneidenClick();
    void MenuBearbeitenEinfuegenClick();

    // Binds the menu entries, popup entries and tool buttons to the commands.
    void BindCommands();

    // Copies a picture into the collection's picture folder.
    PictureCopier CopyPicture;

private:
    qint32 CategoryForPaste(qint32 category);
    void OfferPictures(TDaten &record);
    void PasteFrom(const QMimeData &data);

    THauptfenster &m_window;
};

// Binds "&Kopieren", "&Ausschneiden...", "&Einfügen", their popup entries
// and tool buttons. Pictures are copied through `documents`.
ClipboardCommands *InstallClipboardCommands(THauptfenster &window, DocumentCommands &documents);
