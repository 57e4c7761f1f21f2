/*
 * Reads and writes the list file as the address sets followed by the value-list sets on one
 * stream. Reading turns a list exception into its message, so callers test for an empty text.
 * Saving checks both sets against the reader's limits first, then creates the folder. It then
 * writes through SafeFileWriter, using the stream writer's status as the success test.
 */
#include "AuxListFile.h"

#include "AppPaths.h"
#include "AuxListErrors.h"
#include "ListStreamIO.h"
#include "ReadableFile.h"
#include "SafeFileWriter.h"
#include "StreamReader.h"
#include "StreamWriter.h"
#include "TAddressLists.h"
#include "THilfsDBLists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString AuxListFile::standardPath()
{
    return AppPaths::dataFolder() + fileName();
}

QString AuxListFile::read(QIODevice &device, TAddressLists &addresses, THilfsDBLists &lists)
{
    // One reader serves both halves, so the value lists are read from where the addresses end.
    StreamReader reader(device);
    try {
        addresses.LoadFromStream(reader);
        lists.LoadFromStream(reader);
    } catch (const AuxListException &e) {
        // Only AuxListException is caught here; any other exception reaches the caller.
        return e.message();
    }
    return {};
}

QString AuxListFile::readFile(const QString &path, TAddressLists &addresses, THilfsDBLists &lists)
{
    QFile file;
    QString reason;
    if (!ReadableFile::open(file, path, &reason))
        return CannotOpenFileMessage(path, reason);
    return read(file, addresses, lists);
}

bool AuxListFile::write(QIODevice &device, const TAddressLists &addresses, const THilfsDBLists &lists)
{
    StreamWriter writer(device);
    addresses.SaveToStream(writer);
    lists.SaveToStream(writer);
    // The writer's status is the whole result of writing both halves.
    return writer.ok();
}

namespace {

// What the reader accepts; more would give a file that cannot be read back.
template <class Lists>
bool withinBounds(const Lists &sets)
{
    // A set is rejected when its list count, any single list's item count, or the items summed
    // over all lists exceed the limits. The sum is kept in a qint64.
    if (sets.Count() > ListStreamIO::MaxLists)
        return false;
    qint64 items = 0;
    for (int i = 0; i < sets.Count(); ++i) {
        const int n = sets.GetList(i)->Count();
        if (n > ListStreamIO::MaxItemsPerList)
            return false;
        items += n;
    }
    return items <= ListStreamIO::MaxItemsPerHalf;
}

} // namespace

QString AuxListFile::saveFile(const QString &path, const TAddressLists &addresses, const THilfsDBLists &lists)
{
    if (!withinBounds(addresses) || !withinBounds(lists))
        return QStringLiteral("Die Hilfsdatenbanken enthalten mehr Einträge, als die Datei aufnehmen kann");
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also returns true when the folder already exists.
    if (!QDir().mkpath(folder))
        return QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden").arg(QDir::toNativeSeparators(folder));
    const SafeWriteResult result = SafeFileWriter::write(
        path, QString(), [&](QIODevice &out) { return write(out, addresses, lists); });
    // On failure, the writer's reason is passed on unchanged.
    return result.written ? QString() : result.reason;
}
