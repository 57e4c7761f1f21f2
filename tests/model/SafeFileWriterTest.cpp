#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "SafeFileWriter.h"
#include "SmallFileSystem.h"
#include "TempDataFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <new>

namespace {

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray content(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char('A' + i % 26);
    return bytes;
}

// Writes in the pieces a buffered writer would hand over.
SafeFileWriter::Content inPieces(const QByteArray &bytes, int piece)
{
    return [bytes, piece](QIODevice &out) {
        for (qsizetype at = 0; at < bytes.size(); at += piece) {
            const QByteArray part = bytes.mid(at, piece);
            if (out.write(part) != part.size())
                return false;
        }
        return true;
    };
}

} // namespace

TEST(SafeFileWriter, AWriteFailingAtAnyByteKeepsFileAndBackupAndLeavesNothing)
{
    TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("daten.kvd"));
    const QString backup = folder.filePath(QStringLiteral("daten.~vd"));
    putFile(path, "old file");
    putFile(backup, "old backup");
    const QByteArray next = content(5000);

    for (rlim_t limit : {rlim_t(0), rlim_t(1), rlim_t(4095), rlim_t(4096), rlim_t(4999)}) {
        for (int piece : {1, 700, 1 << 20}) {
            SafeWriteResult result;
            {
                FileSizeLimit full(limit);
                result = SafeFileWriter::write(path, backup, inPieces(next, piece));
            }
            EXPECT_FALSE(result.written) << limit << " " << piece;
            EXPECT_EQ(result.reason, QStringLiteral("Die Datei ist zu groß für den Datenträger")) << limit;
            EXPECT_EQ(fileBytes(path), "old file") << limit;
            EXPECT_EQ(fileBytes(backup), "old backup") << limit;
            EXPECT_EQ(entries(folder.path()).size(), 5) << entries(folder.path()).join(u' ').toStdString();
        }
    }

    const SafeWriteResult result = SafeFileWriter::write(path, backup, inPieces(next, 700));
    EXPECT_TRUE(result.written);
    EXPECT_TRUE(result.reason.isEmpty());
    EXPECT_FALSE(result.backupFailed());
    EXPECT_EQ(fileBytes(path), next);
    EXPECT_EQ(fileBytes(backup), "old file");
}

TEST(SafeFileWriter, AFullFileSystemKeepsFileAndBackupAndSaysSo)
{
    SmallFileSystem disk(64 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason().toStdString();
    const QString path = disk.path() + QStringLiteral("Hilfsdatenbanken.hdb");
    const QString backup = disk.path() + QStringLiteral("Hilfsdatenbanken.~db");
    putFile(path, content(10000));
    putFile(backup, "older");
    ASSERT_TRUE(disk.fill());

    for (int size : {1, 3000, 30000}) {
        const SafeWriteResult result = SafeFileWriter::write(path, backup, inPieces(content(size), 512));
        EXPECT_FALSE(result.written) << size;
        EXPECT_EQ(result.reason, QStringLiteral("Kein Speicherplatz auf dem Datenträger")) << size;
        EXPECT_EQ(fileBytes(path), content(10000)) << size;
        EXPECT_EQ(fileBytes(backup), "older") << size;
    }
    EXPECT_EQ(entries(disk.path()), QStringList({QStringLiteral(".filler"), QStringLiteral("Hilfsdatenbanken.hdb"),
                                                 QStringLiteral("Hilfsdatenbanken.~db")}));

    disk.release();
    EXPECT_TRUE(SafeFileWriter::write(path, backup, inPieces(content(3000), 512)).written);
    EXPECT_EQ(fileBytes(path), content(3000));
    EXPECT_EQ(fileBytes(backup), content(10000));
}

TEST(SafeFileWriter, LeftoversOfAnInterruptedSaveOfTheSameFileGoAtTheNextSave)
{
    TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("sammlung.kvd"));
    const QString other = folder.filePath(QStringLiteral("andere.kvd"));
    const QString dir = folder.path();
    putFile(dir + SafeFileWriter::tempPrefix(path) + QStringLiteral("a1b2c3"), "half a save");
    putFile(dir + SafeFileWriter::backupPrefix(path) + QStringLiteral("d4e5f6"), "staged backup");
    putFile(dir + SafeFileWriter::tempPrefix(other) + QStringLiteral("g7h8i9"), "another file's save");
    // Names without a target, from earlier versions.
    putFile(dir + QStringLiteral(".karvelo-save-Xy12Zq"), "old style");
    putFile(dir + QStringLiteral(".karvelo-backup-Qw34Er"), "old style");
    putFile(dir + QStringLiteral(".karvelo-save-notes.txt"), "not ours");

    ASSERT_TRUE(SafeFileWriter::write(path, QString(), inPieces("neu", 3)).written);
    EXPECT_EQ(entries(dir), QStringList({SafeFileWriter::tempPrefix(other) + QStringLiteral("g7h8i9"),
                                         QStringLiteral(".karvelo-save-notes.txt"), QStringLiteral("config"),
                                         QStringLiteral("data"), QStringLiteral("program"),
                                         QStringLiteral("sammlung.kvd")}));
    EXPECT_NE(SafeFileWriter::tempPrefix(path), SafeFileWriter::tempPrefix(other));
}

TEST(SafeFileWriter, ABackupThatCannotBeMadeIsReportedWhileTheFileIsWritten)
{
    TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("daten.kvd"));
    const QString backup = folder.filePath(QStringLiteral("daten.~vd"));
    putFile(path, "old file");
    // Something that is no file holds the backup's name.
    ASSERT_TRUE(QDir().mkpath(backup + QStringLiteral("/inhalt")));

    const SafeWriteResult result = SafeFileWriter::write(path, backup, inPieces("new file", 4));
    EXPECT_TRUE(result.written);
    EXPECT_TRUE(result.backupFailed());
    EXPECT_FALSE(result.backupReason.isEmpty());
    EXPECT_EQ(fileBytes(path), "new file");
    EXPECT_TRUE(QFileInfo(backup).isDir());
    EXPECT_EQ(entries(folder.path()).filter(QStringLiteral(".karvelo")), QStringList());

    // A file named like its own backup gets none, and that is no failure.
    EXPECT_FALSE(SafeFileWriter::write(backup + QStringLiteral("x"), backup + QStringLiteral("x"),
                                       inPieces("x", 1)).backupFailed());
}

TEST(SafeFileWriter, ContentThatGivesUpIsAFailureWithAReason)
{
    TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("export.txt"));
    putFile(path, "old");
    const SafeWriteResult result = SafeFileWriter::write(path, QString(), [](QIODevice &out) {
        out.write("partial");
        return false;
    });
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.reason, QStringLiteral("Die Daten konnten nicht vollständig geschrieben werden"));
    EXPECT_EQ(fileBytes(path), "old");
    EXPECT_EQ(entries(folder.path()).filter(QStringLiteral(".karvelo")), QStringList());
}

TEST(SafeFileWriter, ContentRunningOutOfMemoryKeepsTheFileAndSaysWhy)
{
    TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("sammlung.kvd"));
    putFile(path, "old");
    const SafeWriteResult result = SafeFileWriter::write(path, path + QStringLiteral(".bak"), [](QIODevice &out) -> bool {
        out.write("partial");
        throw std::bad_alloc();
    });
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.reason, QStringLiteral("Nicht genügend Arbeitsspeicher"));
    EXPECT_EQ(fileBytes(path), "old");
    EXPECT_EQ(entries(folder.path()).filter(QStringLiteral(".karvelo")), QStringList());
}
