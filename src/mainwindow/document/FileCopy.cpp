#include "FileCopy.h"

#include "WindowsPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr qint64 BlockSize = 2048;

bool copyOnce(const QString &source, const QString &destination)
{
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isFile())
        return false;
    // One level only, as the picture folder sits beside the data file.
    QDir().mkdir(QFileInfo(destination).absolutePath());

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    char block[BlockSize];
    for (;;) {
        const qint64 got = in.read(block, BlockSize);
        if (got < 0) {
            out.cancelWriting();
            return false;
        }
        if (got == 0)
            break;
        if (out.write(block, got) != got) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}

} // namespace

QString DiskFullMessage()
{
    return QStringLiteral("Die Datei konnte nicht geschrieben werden (Fehler: Diskette voll)! Bitte legen Sie eine neue "
                          "Diskette ein. Wählen Sie \"Wiederholen\", um diese Datei erneut zu schreiben, \"Ignorieren\", "
                          "um diese Datei nicht erneut zu schreiben oder \"Abbruch\", um den Schreibvorgang abzubrechen!");
}

CopyOutcome CopyFileRetrying(const QString &source, const QString &destination, const CopyErrorQuestion &ask)
{
    if (WindowsPath::sameFile(source, destination))
        return CopyOutcome::Copied;
    for (;;) {
        if (copyOnce(source, destination))
            return CopyOutcome::Copied;
        switch (ask ? ask(DiskFullMessage()) : CopyErrorAnswer::Abort) {
        case CopyErrorAnswer::Retry:
            continue;
        case CopyErrorAnswer::Ignore:
            return CopyOutcome::Ignored;
        case CopyErrorAnswer::Abort:
            return CopyOutcome::Aborted;
        }
    }
}

bool WriteRetryDiskFull(const QString &source, const QString &destination, const CopyErrorQuestion &ask)
{
    return CopyFileRetrying(source, destination, ask) != CopyOutcome::Aborted;
}
