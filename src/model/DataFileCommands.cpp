#include "DataFileCommands.h"

#include "BackupFileName.h"
#include "CollectionState.h"
#include "DataFileHost.h"
#include "ProgramTexts.h"
#include "ReadableFile.h"
#include "SafeFileWriter.h"
#include "SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace DataFileTexts {
const QString NotADataFile = QStringLiteral(
    "Diese Datei ist keine Karvelo-Datei oder die Datei ist von einer neueren Version geschrieben worden.");
const QString WrongPassword = QStringLiteral(
    "Die gewünschte Datei ist mit einem Passwort geschützt. Sie haben entweder kein oder ein falsches "
    "Passwort eingegeben. Bitte beachten Sie auch die korrekte Groß- und Kleinschreibung!");
const QString DamagedFile = QStringLiteral(
    "Die Datei %1 ist beschädigt oder unvollständig und kann nicht gelesen werden.");
const QString OpenDamaged = QStringLiteral(
    "Die Datei %1 ist beschädigt. %2 von %3 Artikeln konnten gelesen werden. Sollen sie geöffnet werden?");
const QString SaveFailed = QStringLiteral(
    "Beim Speichern der Datendateien ist ein Fehler aufgetreten. Möglicherweise ist die Diskette voll. "
    "Bitte wechseln Sie die Diskette und speichern erneut.");
const QString BackupFailed = QStringLiteral(
    "Die Daten wurden gespeichert, aber die Sicherungskopie %1 konnte nicht angelegt werden. Sie enthält "
    "weiterhin einen älteren Stand oder fehlt.");
const QString AskCurrentFormat = QStringLiteral(
    "Wenn Sie die Daten in einem alten Dateiformat abspeichern, kann es unter Umständen zu "
    "Datenverlusten kommen. Wollen Sie die Daten im AKTUELLEN Dateiformat speichern?");
const QString LoadingProgress = QStringLiteral("Lade Daten. Fertig:");
const QString SavingProgress = QStringLiteral("Speichere Daten. Fertig:");
} // namespace DataFileTexts

int SaveDataFile(DataFileHost &host)
{
    CollectionState &state = collection();
    if (state.FileVersion < FileFormat::Current) {
        switch (host.AskQuestion(DataFileTexts::AskCurrentFormat)) {
        case HostAnswer::Cancel:
            return 1;
        case HostAnswer::Yes:
            state.FileVersion = FileFormat::Current;
            break;
        case HostAnswer::No:
            break;
        }
    }

    host.SetProgressText(DataFileTexts::SavingProgress);
    host.SetProgressMax(2 * state.RecordCount() + 1);
    host.SetProgress(0);

    // The writer puts the collection together in large chunks, each going
    // to the disk while the next ones are built. The backup goes beside
    // the file really written, which is another one when the name is a link.
    const QString path = host.ViewState().FilePath;
    const SafeWriteResult result =
        SafeFileWriter::write(path, BackupFileName, [&host](QIODevice &out) { return WriteDataFile(out, host); });
    host.SetProgressText(QString());
    if (!result.written) {
        host.ShowMessage(HostMessage::WriteError, WithSystemReason(DataFileTexts::SaveFailed, result.reason));
        return 1;
    }
    host.SetModified(false);
    if (result.backupFailed()) {
        host.ShowMessage(HostMessage::Warning,
                         WithSystemReason(DataFileTexts::BackupFailed.arg(QDir::toNativeSeparators(result.backupPath)),
                                          result.backupReason));
    }
    return 0;
}

namespace {

void forgetFileName(DataFileHost &host)
{
    host.SetFileName(QString());
    collection().FileNameSet = 0;
}

void showNothingLoaded(DataFileHost &host)
{
    forgetFileName(host);
    host.ShowCategory(ViewNone);
    host.DisableDataCommands();
    host.ClearCategoryControls();
}

} // namespace

QString PictureFolderOf(const QString &fileName, const QString &name)
{
    // The folder as written, made absolute but not tidied: after a linked
    // folder a ".." goes up from where it points, and the pictures lie
    // beside the file the system opened.
    const QString absolute = QDir().absoluteFilePath(fileName);
    return absolute.left(absolute.lastIndexOf(QLatin1Char('/')) + 1) + name + QLatin1Char('/');
}

DataFileReadStatus LoadDataFile(DataFileHost &host, const QString &fileName)
{
    CollectionState &state = collection();
    state.PictureFolder = PictureFolderOf(fileName, state.DataFileName);
    host.ClearPreviousPictureFolder();
    state.FilePassword.clear();

    QFile file;
    QString reason;
    if (!ReadableFile::open(file, fileName, &reason)) {
        host.ShowMessage(HostMessage::ErrorOk, CannotOpenFileMessage(fileName, reason));
        forgetFileName(host);
        return DataFileReadStatus::Damaged;
    }

    const QString shownName = QDir::toNativeSeparators(fileName);
    const DamagedFileOffer offer = [&host, &shownName](int read, int held) {
        return host.AskYesNo(DataFileTexts::OpenDamaged.arg(shownName).arg(read).arg(held));
    };
    const DataFileReadResult result = ReadDataFile(file, host, offer);
    switch (result.status) {
    case DataFileReadStatus::Loaded:
    case DataFileReadStatus::Recovered:
        if (host.FirstActivationDone()) {
            host.ClearCategoryControls();
            host.BuildCategoryControls();
            host.UpdateNumberPartFlags();
            host.FindNewCategories();
            if (state.RecordCount() > 0) {
                host.EnableDataCommands();
                host.ShowCategory(host.ViewState().CurrentCategory);
            }
        }
        if (result.status == DataFileReadStatus::Recovered) {
            // Unnamed like a new collection, so that saving asks for a name
            // rather than replacing the damaged file.
            host.SetFileName(ProgramTexts::UnnamedMark);
            collection().FileNameSet = 0;
            host.SetModified(true);
        }
        break;
    case DataFileReadStatus::NotADataFile:
        host.ShowMessage(HostMessage::ErrorAbort, DataFileTexts::NotADataFile);
        forgetFileName(host);
        break;
    case DataFileReadStatus::PasswordRefused:
        host.ShowMessage(HostMessage::ErrorOk, DataFileTexts::WrongPassword);
        showNothingLoaded(host);
        break;
    case DataFileReadStatus::Damaged:
        // Articles offered and declined: the question said it all.
        if (result.articlesRead == 0)
            host.ShowMessage(HostMessage::ErrorOk, DataFileTexts::DamagedFile.arg(shownName));
        showNothingLoaded(host);
        break;
    }
    // A template starts a new, unnamed collection.
    if (result.isTemplate && result.status != DataFileReadStatus::NotADataFile)
        forgetFileName(host);

    file.close();
    host.SetProgressText(QString());
    return result.status;
}
