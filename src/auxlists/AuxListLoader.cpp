#include "AuxListLoader.h"

#include "AuxListFile.h"
#include "SafeFileWriter.h"
#include "TAddressLists.h"
#include "THilfsDBLists.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Moves the unreadable list file out of the way before the defaults are
// saved over it; copies when it cannot be renamed.
QString keepAside(const QString &listFile)
{
    if (!QFileInfo::exists(listFile))
        return {};
    const QString target = AuxListLoader::keptAsidePath(listFile);
    if (QFile::rename(listFile, target) || SafeFileWriter::copy(listFile, target).written)
        return target;
    return {};
}

} // namespace

QString AuxListLoader::keptAsidePath(const QString &listFile)
{
    const QString base = listFile + QStringLiteral(".defekt");
    QString candidate = base;
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = base + QString::number(n);
    return candidate;
}

QString AuxListLoader::failureMessage(const QString &lastError, const QString &keptAsideName)
{
    // The line breaks are LF CR pairs, as the program always wrote them.
    const QString br = QStringLiteral("\n\r");
    QString text = QStringLiteral(
        "Fehler beim Einlesen der Hilfsdatenbanken nach 10 erfolglosen Versuchen. Bitte wählen Sie in "
        "nachfolgendem Dialog die Hilfsdatenbankdatei oder eine Sicherungskopie aus. Wenn Sie keine "
        "Hilfsdatenbank auswählen, werden leere Hilfsdatenbanken angelegt.")
        + br + br + QStringLiteral("Bitte teilen Sie dem Autor folgende Fehlermeldung mit:") + br + lastError;
    if (!keptAsideName.isEmpty()) {
        text += br + br
            + QStringLiteral("Die nicht lesbare Datei wird in diesem Fall als \"%1\" aufbewahrt.").arg(keptAsideName);
    }
    return text;
}

AuxListLoader::Result AuxListLoader::load(TAddressLists &addresses, THilfsDBLists &lists, AuxListLoadUi &ui)
{
    Result result;
    addresses.Clear();
    lists.Clear();
    const QString standard = AuxListFile::standardPath();
    // No installer places a list file here: on the very first start there is
    // nothing to retry or to report, and the default lists are what the
    // collector would have been given.
    if (!QFileInfo(standard).exists() && !QFileInfo(standard).isSymLink()) {
        result.firstStart = true;
        addresses.AddMissingDefaults();
        lists.AddMissingDefaults();
        return result;
    }
    QString path = standard;
    for (;;) {
        QString lastError;
        for (int attempt = 0; attempt < Attempts; ++attempt) {
            lastError = AuxListFile::readFile(path, addresses, lists);
            if (lastError.isEmpty()) {
                addresses.AddMissingDefaults();
                lists.AddMissingDefaults();
                result.loaded = true;
                result.loadedFrom = path;
                return result;
            }
            ++result.failedAttempts;
            ui.wait(PauseMs);
        }
        const QString aside = QFileInfo::exists(standard) ? QFileInfo(keptAsidePath(standard)).fileName() : QString();
        ui.showLoadError(failureMessage(lastError, aside));
        const QString chosen = ui.chooseListFile();
        if (chosen.isEmpty())
            break;
        path = chosen;
    }
    result.keptAsidePath = keepAside(standard);
    addresses.AddMissingDefaults();
    lists.AddMissingDefaults();
    return result;
}
