#pragma once

#include "DataFile.h"
#include "DocumentDialogs.h"
#include "PictureCopy.h"
#include "SaveFilters.h"

#include <QObject>
#include <QString>

#include <functional>

class THauptfenster;

// The refusal of an import into a collection opened read-only.
QString ReadOnlyImportRefused();

// The main window's commands on the collection as a whole: New, Open, Save,
// Save as, and the picture copies they share with the record commands.
// install() hands them to the window, which calls them from its menus,
// tool buttons, close query and automatic-save timer.
class DocumentCommands : public QObject
{
    Q_OBJECT

public:
    DocumentCommands(THauptfenster &window, DocumentDialogs &dialogs, QObject *parent = nullptr);

    // Fills the window's document hooks (New, Open, Save, Save as, reading
    // a data file at start-up, freeing the records, the reader's password
    // prompt unless one is set) and binds the password command to
    // "MenuDateiPasswort" and "SpeedKey".
    void install();

    // Interactive when the window's InteractiveNew is 1; otherwise only
    // loads the template (start-up).
    void MenuDateiNeuClick();
    void MenuDateiOeffnenClick(int filterIndex = SaveFilters::Open::Karvelo);
    // True when nothing needed saving or the collection was written.
    bool MenuDateiSpeichernClick();
    // True when the file (data or export) was written.
    bool MenuDateiSpeichernunterClick(int filterIndex = SaveFilters::KarveloCurrent);

    void ClearData();
    void ClearCategories();
    // New without asking about unsaved changes, for Open, which has asked.
    void NewCollectionAfterOpen();

    bool AskCopyPictures();
    bool CopyPicturesTo(const QString &previousFolder);
    void MakePicturePathsAbsolute(const QString &previousFolder);
    // Copies one file with the Abort/Retry/Ignore question; false on Abort.
    bool WriteRetryDiskFull(const QString &source, const QString &destination);
    CopyErrorQuestion copyErrorQuestion();
    // Copies a picture, named as a record stores it, into the collection's
    // picture folder under a free name (never replacing a different file);
    // the record commands store the bare name it reports when copied.
    PictureCopyResult CopyPictureIntoCollection(const QString &pictureName);

    // Steps other parts of the program fill in; empty ones do nothing.
    // Text import into the open collection (Open with a .txt or .csv file);
    // with no collection open a new one is started first, and a read-only
    // collection is refused.
    std::function<void(const QString &path)> ImportTextFile;
    // Text export with a column separator (Save as a text kind).
    std::function<void(const QString &path, char separator)> ExportTextFile;
    // The sibling railway program's file (Open with .tsd); true when it
    // became the new collection, false when refused with nothing changed.
    std::function<bool(const QString &path)> LoadSiblingFile;
    // Closes both picture windows (New).
    std::function<void()> ClosePictureWindows;

private:
    enum class PictureCopyMode { Copy, KeepPaths };

    DataFileReadStatus loadDataFile(const QString &path);
    void showOpened(const OpenChoice &choice);
    void importTextFile(const QString &path);
    void openSiblingFile(const OpenChoice &choice);
    void showNothingLoaded();
    void enableCollectionCommands(bool enabled);
    void startWithoutTemplate();
    PictureCopyMode pictureCopyMode();
    bool saveAsDataFile(const QString &path, quint16 fileVersion);

    THauptfenster &m_window;
    DocumentDialogs &m_dialogs;
};
