/*
 * Copies single files with a retry loop and builds the German error texts for it. copyOnce creates
 * the destination's folder, one level deep, when the source is a file. It then writes through
 * SafeFileWriter and sorts any failure into a source problem or a write problem. CopyFileRetrying
 * repeats this until the copy succeeds or the answer ends it. Unreadable sources can instead be
 * collected into a list, which UnreadableSourcesMessage turns into a single report.
 */
#include "FileCopy.h"

#include "SafeFileWriter.h"
#include "SystemErrorText.h"
#include "WindowsPath.h"

#include <QDir>
#include <QFileInfo>

namespace {

// At most this many names are listed. For example, 23 names show 20 followed by "... und 3
// weitere".
constexpr int NamesShown = 20;

struct Attempt
{
    enum Result { Copied, SourceProblem, WriteProblem } result = WriteProblem;
    QString reason;
};

Attempt copyOnce(const QString &source, const QString &destination)
{
    // One level only, as the picture folder sits beside the data file. The
    // folder is named as written: the system, not a tidied text, decides
    // where a ".." after a linked folder leads.
    if (QFileInfo(source).isFile())
        QDir().mkdir(destination.left(destination.size() - WindowsPath::fileNamePart(destination).size()));
    // Set by the writer when reading the source failed; any other failure counts as a write
    // problem.
    bool sourceFailed = false;
    const SafeWriteResult written = SafeFileWriter::copy(source, destination, &sourceFailed);
    if (written.written)
        return {Attempt::Copied, {}};
    return {sourceFailed ? Attempt::SourceProblem : Attempt::WriteProblem, written.reason};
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
    // Each name goes on its own line, in native separators, after one blank line.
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
    // Copying a file onto itself counts as done, and the file is left untouched.
    if (WindowsPath::sameFile(source, destination))
        return CopyOutcome::Copied;
    // Loops only on Retry, and each pass writes the whole file again.
    for (;;) {
        const Attempt attempt = copyOnce(source, destination);
        if (attempt.result == Attempt::Copied)
            return CopyOutcome::Copied;
        QString message;
        if (attempt.result == Attempt::SourceProblem) {
            // When a list is given, an unreadable source is recorded under sourceName (or its
            // path) and skipped without asking, so many missing pictures give one report instead
            // of one box each.
            if (unreadable) {
                unreadable->names.append(sourceName.isEmpty() ? source : sourceName);
                return CopyOutcome::SourceMissing;
            }
            message = SourceUnreadableMessage(sourceName.isEmpty() ? source : sourceName, attempt.reason);
        } else {
            message = DiskFullMessage(attempt.reason);
        }
        // Without a question callback, the answer is Abort.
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
    // Ignore counts as success here; only Abort gives false.
    return CopyFileRetrying(source, destination, ask) != CopyOutcome::Aborted;
}
