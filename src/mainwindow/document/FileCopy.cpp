#include "FileCopy.h"

#include "SafeFileWriter.h"
#include "SystemErrorText.h"
#include "WindowsPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {

constexpr qint64 BlockSize = 64 * 1024;
constexpr int NamesShown = 20;

struct Attempt
{
    enum Result { Copied, SourceProblem, WriteProblem } result = WriteProblem;
    QString reason;
};

Attempt sourceProblem(const QString &reason)
{
    return {Attempt::SourceProblem, reason};
}

Attempt copyOnce(const QString &source, const QString &destination)
{
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.exists())
        return sourceProblem(SystemErrorText(ENOENT));
    if (!sourceInfo.isFile())
        return sourceProblem(QStringLiteral("Der Name bezeichnet keine Datei"));
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return sourceProblem(SystemErrorText(errno ? errno : EACCES));
    const qint64 expected = in.size();

    // One level only, as the picture folder sits beside the data file.
    QDir().mkdir(QFileInfo(destination).absolutePath());
    bool readFailed = false;
    const SafeWriteResult written = SafeFileWriter::write(destination, QString(), [&](QIODevice &out) {
        qint64 total = 0;
        for (;;) {
            const QByteArray block = in.read(BlockSize);
            if (block.isEmpty()) {
                readFailed = in.error() != QFileDevice::NoError || total != expected;
                return !readFailed;
            }
            if (out.write(block) != block.size())
                return false;
            total += block.size();
        }
    });
    if (readFailed)
        return sourceProblem(QStringLiteral("Die Datei konnte nicht vollständig gelesen werden"));
    if (!written.written)
        return {Attempt::WriteProblem, written.reason};
    return {Attempt::Copied, {}};
}

} // namespace

QString DiskFullMessage(const QString &reason)
{
    return WithSystemReason(
        QStringLiteral("Die Datei konnte nicht geschrieben werden (Fehler: Diskette voll)! Bitte legen Sie eine neue "
                       "Diskette ein. Wählen Sie \"Wiederholen\", um diese Datei erneut zu schreiben, \"Ignorieren\", "
                       "um diese Datei nicht erneut zu schreiben oder \"Abbruch\", um den Schreibvorgang abzubrechen!"),
        reason);
}

QString SourceUnreadableMessage(const QString &source, const QString &reason)
{
    return WithSystemReason(
        QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden. Wählen Sie \"Wiederholen\", um es erneut zu "
                       "versuchen, \"Ignorieren\", um diese Datei nicht zu kopieren oder \"Abbruch\", um den "
                       "Vorgang abzubrechen!")
            .arg(QDir::toNativeSeparators(source)),
        reason);
}

QString UnreadableSourcesMessage(const QStringList &names)
{
    QString text = names.size() == 1
        ? QStringLiteral("Das folgende Bild wurde nicht gefunden oder konnte nicht gelesen werden und ist daher "
                         "nicht kopiert worden:")
        : QStringLiteral("Die folgenden %1 Bilder wurden nicht gefunden oder konnten nicht gelesen werden und sind "
                         "daher nicht kopiert worden:")
              .arg(names.size());
    text += QLatin1Char('\n');
    for (qsizetype i = 0; i < names.size() && i < NamesShown; ++i)
        text += QLatin1Char('\n') + QDir::toNativeSeparators(names[i]);
    if (names.size() > NamesShown)
        text += QStringLiteral("\n... und %1 weitere").arg(names.size() - NamesShown);
    text += QStringLiteral("\n\nDie Artikel verweisen weiterhin auf den bisherigen Ort der Bilder.");
    return text;
}

CopyOutcome CopyFileRetrying(const QString &source, const QString &destination, const CopyErrorQuestion &ask,
                             UnreadableSources *unreadable, const QString &sourceName)
{
    if (WindowsPath::sameFile(source, destination))
        return CopyOutcome::Copied;
    for (;;) {
        const Attempt attempt = copyOnce(source, destination);
        if (attempt.result == Attempt::Copied)
            return CopyOutcome::Copied;
        QString message;
        if (attempt.result == Attempt::SourceProblem) {
            if (unreadable) {
                unreadable->names.append(sourceName.isEmpty() ? source : sourceName);
                return CopyOutcome::SourceMissing;
            }
            message = SourceUnreadableMessage(sourceName.isEmpty() ? source : sourceName, attempt.reason);
        } else {
            message = DiskFullMessage(attempt.reason);
        }
        switch (ask ? ask(message) : CopyErrorAnswer::Abort) {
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
