#include "AuxListFile.h"

#include "AppPaths.h"
#include "AuxListErrors.h"
#include "SafeFileWriter.h"
#include "StreamReader.h"
#include "StreamWriter.h"
#include "TAddressLists.h"
#include "THilfsDBLists.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString AuxListFile::standardPath()
{
    return AppPaths::dataFolder() + fileName();
}

QString AuxListFile::read(QIODevice &device, TAddressLists &addresses, THilfsDBLists &lists)
{
    StreamReader reader(device);
    try {
        addresses.LoadFromStream(reader);
        lists.LoadFromStream(reader);
    } catch (const AuxListException &e) {
        return e.message();
    }
    return {};
}

QString AuxListFile::readFile(const QString &path, TAddressLists &addresses, THilfsDBLists &lists)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    return read(file, addresses, lists);
}

bool AuxListFile::write(QIODevice &device, const TAddressLists &addresses, const THilfsDBLists &lists)
{
    StreamWriter writer(device);
    addresses.SaveToStream(writer);
    lists.SaveToStream(writer);
    return writer.ok();
}

QString AuxListFile::saveFile(const QString &path, const TAddressLists &addresses, const THilfsDBLists &lists)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden").arg(QDir::toNativeSeparators(folder));
    const SafeWriteResult result = SafeFileWriter::write(path, QString(), [&](QIODevice &out) {
        // Each small write would be a system call of its own; the file is
        // small enough to go out in one piece.
        QBuffer image;
        image.open(QIODevice::WriteOnly);
        return write(image, addresses, lists) && out.write(image.data()) == image.size();
    });
    return result.written ? QString() : result.reason;
}
