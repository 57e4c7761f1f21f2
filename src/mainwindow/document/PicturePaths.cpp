/*
 * Rewrites the two picture fields of a linked list of records when a collection moves to another
 * folder. Stored names are CP1252 bytes; fullName decodes them and puts the previous picture
 * folder in front of bare names. MakePicturePathsAbsolute does only that. CopyPicturesTo also
 * copies each picture into the new folder through PictureCopy::copyInto and stores the bare name
 * when the copy succeeds. Once the user aborts, every later field is still made absolute, but
 * nothing more is copied.
 */
#include "PicturePaths.h"

#include "Cp1252Codec.h"
#include "PictureCopy.h"
#include "WindowsPath.h"

#include <array>

#include <QDir>
#include <QFileInfo>

namespace {

// The stored name as a full path: bare names lie in the previous folder.
QString fullName(const QByteArray &stored, const QString &previousFolder)
{
    const QString name = Cp1252Text(stored);
    // A name with a folder part, or any name when there is no previous folder, is kept. Otherwise
    // "a.jpg" with "C:/alt" becomes "C:/alt/a.jpg".
    if (WindowsPath::hasFolderPart(name) || previousFolder.isEmpty())
        return name;
    return PicturePaths::joined(previousFolder, name);
}

constexpr std::array PictureFields{TextField::Bild1, TextField::Bild2};

void makeAbsolute(TDaten &record, const QString &previousFolder)
{
    for (TextField field : PictureFields) {
        // An empty field means no picture and stays empty.
        const QByteArray picture = record.textField(field).toByteArray();
        if (!picture.isEmpty())
            record.setTextField(field, Cp1252Codec::fromUnicode(fullName(picture, previousFolder)));
    }
}

} // namespace

bool PicturePaths::sameFolder(const QString &a, const QString &b)
{
    // Two empty names count as the same folder; exactly one empty name does not.
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() && b.isEmpty();
    // Canonical paths are empty for folders that do not exist. In that case the cleaned absolute
    // paths are compared, so "pics/" and "pics/." still match.
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return QDir::cleanPath(QDir(a).absolutePath()) == QDir::cleanPath(QDir(b).absolutePath());
}

QString PicturePaths::joined(const QString &folder, const QString &name)
{
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

void MakePicturePathsAbsolute(PDaten head, const QString &previousFolder)
{
    for (PDaten record = head; record; record = record->GetNext()) {
        makeAbsolute(*record, previousFolder);
    }
}

bool CopyPicturesTo(PDaten head, int recordCount, const QString &previousFolder, const QString &pictureFolder,
                    const CopyErrorQuestion &ask, const StatusText &status, UnreadableSources *unreadable)
{
    // Pictures already in the target folder need neither copying nor renaming, so the records are
    // left untouched.
    if (PicturePaths::sameFolder(previousFolder, pictureFolder))
        return true;
    const auto show = [&status](const QString &t) {
        if (status)
            status(t);
    };
    // Joining with an empty name gives the folder with one trailing separator, as copyInto
    // expects.
    const QString targetFolder = PicturePaths::joined(pictureFolder, QString());
    bool ok = true;
    // n counts records from 1 for the status texts.
    int n = 1;
    for (PDaten record = head; record; record = record->GetNext(), ++n) {
        // After an abort, the remaining records only get absolute names.
        if (!ok) {
            makeAbsolute(*record, previousFolder);
            continue;
        }
        show(QStringLiteral("Suche Bilder. Datensatz %1 von %2. Bitte warten").arg(n).arg(recordCount));
        for (TextField field : PictureFields) {
            const QByteArray picture = record->textField(field).toByteArray();
            if (picture.isEmpty())
                continue;
            const QString full = fullName(picture, previousFolder);
            // ok can turn false on this record's first field, so its second field is then only
            // made absolute.
            if (!ok) {
                record->setTextField(field, Cp1252Codec::fromUnicode(full));
                continue;
            }
            show(QStringLiteral("Kopiere Bild zu Datensatz %1 (Artikel %2 %3 %4)")
                     .arg(n)
                     .arg(Cp1252Text(record->Firma()), Cp1252Text(record->Nummer()),
                          Cp1252Text(record->Beschreibung())));
            // A name that is still relative has no folder to come from; it
            // must not be looked up in whatever the working folder is.
            QString source = PictureCopy::localPath(full);
            if (QDir::isRelativePath(source))
                source.clear();
            // full is passed as the name to report, so unreadable pictures are listed as the
            // record stores them.
            const PictureCopyResult result = PictureCopy::copyInto(source, targetFolder, ask, unreadable, full);
            show(QStringLiteral("Aktualisiere Verknüpfung in Datensatz %1 (Artikel %2 %3)")
                     .arg(n)
                     .arg(Cp1252Text(record->Beschreibung()), Cp1252Text(record->Nummer())));
            if (result.outcome == CopyOutcome::Copied) {
                record->setTextField(field, Cp1252Codec::fromUnicode(result.storedName));
            } else {
                // Ignored, Aborted and SourceMissing all keep the full path, so the name still
                // finds its file from the new folder. Only Aborted stops further copying.
                record->setTextField(field, Cp1252Codec::fromUnicode(full));
                ok = result.outcome != CopyOutcome::Aborted;
            }
        }
    }
    // The empty text hands the status line back to its panels.
    show(QString());
    return ok;
}
