/*
 * Exercises SafeFileWriter::write, which replaces a file with what a content callback writes and
 * can keep the previous content as a backup, given either as a fixed name or as BackupFileName.
 * Each test builds files, links, pipes or owners in a TempDataFolder or a small mounted file
 * system. It then calls write and checks the SafeWriteResult (written, reason, backupFailed,
 * backupReason, backupPath) against the bytes, links, modes, owners and inodes left on disk. A
 * refused or failed write must leave the file and the backup as they were, with no temporary names
 * left behind. The helpers use lstat, so a link is examined itself and not its target. Tests that
 * need root or a mountable file system skip when it is not available.
 */
#include "BackupFileName.h"
#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "SafeFileWriter.h"
#include "SmallFileSystem.h"
#include "TempDataFolder.h"
#include "TestPipe.h"
#include "WithoutRootRights.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <ostream>
#include <stdexcept>
#include <system_error>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Includes hidden entries and folders, sorted by name, so a temporary file or folder left by the
// writer shows up in the list.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// Gives the same bytes for each size, cycling A to Z: content(28) is the alphabet followed by
// "AB".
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
    // The lambda captures the bytes by value, so it stays valid after the caller's array is gone.
    // For example, 5000 bytes in pieces of 700 are seven writes of 700 and one of 100. A short
    // write returns false at once, as a buffered writer would stop.
    return [bytes, piece](QIODevice &out) {
        for (qsizetype at = 0; at < bytes.size(); at += piece) {
            const QByteArray part = bytes.mid(at, piece);
            if (out.write(part) != part.size())
                return false;
        }
        return true;
    };
}

// The target is stored verbatim, so a relative target resolves from the link's folder, not from
// the working folder.
bool makeLink(const QString &target, const QString &link)
{
    QDir().mkpath(QFileInfo(link).absolutePath());
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

bool isLink(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Gives 0 when nothing is at the name, which no existing entry can have, since its type bits are
// set.
unsigned modeOf(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

// Keeps only the names the writer gives its temporary and staged files.
QStringList leftovers(const QString &folder)
{
    return entries(folder).filter(QStringLiteral(".karvelo"));
}

} // namespace

// Every limit is below the 5000 bytes to write. Pieces of 1, 700 and 1 << 20 (the whole content in
// one call) make the limit hit in the middle of a piece, at a piece's edge, and in one large
// write.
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
                // The limit holds only for this block, so the checks below and the final write run
                // without it.
                FileSizeLimit full(limit);
                result = SafeFileWriter::write(path, backup, inPieces(next, piece));
            }
            EXPECT_FALSE(result.written) << limit << " " << piece;
            EXPECT_EQ(result.reason, QStringLiteral("Die Datei ist zu groß für den Datenträger")) << limit;
            EXPECT_EQ(fileBytes(path), "old file") << limit;
            EXPECT_EQ(fileBytes(backup), "old backup") << limit;
            // Five entries are the three folders TempDataFolder provides plus the file and the
            // backup, so no temporary name may remain.
            EXPECT_EQ(entries(folder.path()).size(), 5) << entries(folder.path()).join(u' ').toStdString();
        }
    }

    // With no limit, the same content goes through and the previous file becomes the backup.
    const SafeWriteResult result = SafeFileWriter::write(path, backup, inPieces(next, 700));
    EXPECT_TRUE(result.written);
    EXPECT_TRUE(result.reason.isEmpty());
    EXPECT_FALSE(result.backupFailed());
    EXPECT_EQ(fileBytes(path), next);
    EXPECT_EQ(fileBytes(backup), "old file");
}

// A 64 KiB file system can be filled completely; the test skips with the reason when it cannot be
// mounted.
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

    // Even a single byte must fail once the disk is full, and 30000 bytes also fails after part of
    // it could have fit.
    for (int size : {1, 3000, 30000}) {
        const SafeWriteResult result = SafeFileWriter::write(path, backup, inPieces(content(size), 512));
        EXPECT_FALSE(result.written) << size;
        EXPECT_EQ(result.reason, QStringLiteral("Kein Speicherplatz auf dem Datenträger")) << size;
        EXPECT_EQ(fileBytes(path), content(10000)) << size;
        EXPECT_EQ(fileBytes(backup), "older") << size;
    }
    // Only the filler and the two original files remain, so each failed attempt removed its own
    // temporary file.
    EXPECT_EQ(entries(disk.path()), QStringList({QStringLiteral(".filler"), QStringLiteral("Hilfsdatenbanken.hdb"),
                                                 QStringLiteral("Hilfsdatenbanken.~db")}));

    // Once the filler is freed, the 3000-byte write succeeds and the 10000-byte file becomes the
    // backup.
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
    // Leftovers carry a prefix derived from the target's name plus a suffix. These belong to the
    // file about to be saved, while the one made with other's prefix belongs to a different file.
    putFile(dir + SafeFileWriter::tempPrefix(path) + QStringLiteral("a1b2c3"), "half a save");
    putFile(dir + SafeFileWriter::backupPrefix(path) + QStringLiteral("d4e5f6"), "staged backup");
    putFile(dir + SafeFileWriter::tempPrefix(other) + QStringLiteral("g7h8i9"), "another file's save");
    // Names without a target, from earlier versions.
    putFile(dir + QStringLiteral(".karvelo-save-Xy12Zq"), "old style");
    putFile(dir + QStringLiteral(".karvelo-backup-Qw34Er"), "old style");
    putFile(dir + QStringLiteral(".karvelo-save-notes.txt"), "not ours");

    // An empty backup name asks for no backup, which is why no backup appears in the list below.
    ASSERT_TRUE(SafeFileWriter::write(path, QString(), inPieces("neu", 3)).written);
    // Both of sammlung.kvd's own leftovers and the two prefix-only names are gone. The other
    // file's leftover and the name with a different tail stay, next to the three folders
    // TempDataFolder makes.
    EXPECT_EQ(entries(dir), QStringList({SafeFileWriter::tempPrefix(other) + QStringLiteral("g7h8i9"),
                                         QStringLiteral(".karvelo-save-notes.txt"), QStringLiteral("config"),
                                         QStringLiteral("data"), QStringLiteral("program"),
                                         QStringLiteral("sammlung.kvd")}));
    EXPECT_NE(SafeFileWriter::tempPrefix(path), SafeFileWriter::tempPrefix(other));
}

// A non-empty folder sitting at the backup's name stops the backup, but the file itself must still
// be written.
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
    // The folder is neither removed nor replaced to make room for the backup.
    EXPECT_TRUE(QFileInfo(backup).isDir());
    EXPECT_EQ(entries(folder.path()).filter(QStringLiteral(".karvelo")), QStringList());

    // A file named like its own backup gets none, and that is no failure.
    EXPECT_FALSE(SafeFileWriter::write(backup + QStringLiteral("x"), backup + QStringLiteral("x"),
                                       inPieces("x", 1)).backupFailed());
}

// The callback writes a few bytes and then returns false; the partial bytes must not reach the
// file.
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

// The bad_alloc thrown from the callback is caught inside write and turned into a reason, and the
// half-written temporary file is removed.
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

// The file written is the one the system opens under the name, however
// links and ".." lead there: a linked folder is followed before a ".."
// after it goes up. Where tidying the name as text would lead instead, a
// decoy waits that must stay untouched.
TEST(SafeFileWriter, ALinkIsWrittenThroughWithTheBackupBesideItsTargetAndStaysALink)
{
    // In link targets, "%1" is replaced by the test folder, giving absolute targets; targets
    // without it are relative to the link's own folder.
    struct Case
    {
        const char *name;
        QString saved;  // the name saved, in the test's folder ("%1")
        // Links made first, each with its target as the link holds it.
        QList<std::pair<QString, QString>> links;
        QString real;   // the file the system opens under the name
        bool exists = true;
        QString decoy;  // the file that tidying ".." as text points at
        bool relative = false;  // the name is saved relative to the working folder
    };
    const QString desktop = QStringLiteral("home/Desktop");
    // In the linked-folder case, home/Desktop leads to data/desk. Its daten.kvd leads up to
    // data/Archiv/aktuell.kvd, which leads to 2024.kvd beside it, so the real file is
    // data/Archiv/2024.kvd. Tidying home/Desktop/../Archiv as text would give
    // home/Archiv/2024.kvd, where the decoy sits.
    const QList<Case> cases = {
        {"relative", QStringLiteral("work/sammlung.kvd"),
         {{QStringLiteral("work/sammlung.kvd"), QStringLiteral("../sync/daten.kvd")}}, QStringLiteral("sync/daten.kvd"),
         true, QString()},
        {"absolute", QStringLiteral("work/sammlung.kvd"),
         {{QStringLiteral("work/sammlung.kvd"), QStringLiteral("%1sync/daten.kvd")}}, QStringLiteral("sync/daten.kvd"),
         true, QString()},
        {"chain of two", QStringLiteral("work/sammlung.kvd"),
         {{QStringLiteral("work/zwischen.kvd"), QStringLiteral("%1sync/daten.kvd")},
          {QStringLiteral("work/sammlung.kvd"), QStringLiteral("zwischen.kvd")}},
         QStringLiteral("sync/daten.kvd"), true, QString()},
        {"to a new file", QStringLiteral("work/sammlung.kvd"),
         {{QStringLiteral("work/sammlung.kvd"), QStringLiteral("../sync/daten.kvd")}}, QStringLiteral("sync/daten.kvd"),
         false, QString()},
        {"through a linked folder and up from its target", desktop + QStringLiteral("/daten.kvd"),
         {{desktop, QStringLiteral("../data/desk")},
          {QStringLiteral("data/desk/daten.kvd"), QStringLiteral("../Archiv/aktuell.kvd")},
          {QStringLiteral("data/Archiv/aktuell.kvd"), QStringLiteral("2024.kvd")}},
         QStringLiteral("data/Archiv/2024.kvd"), true, QStringLiteral("home/Archiv/2024.kvd")},
        {"the same where text leads to no folder", desktop + QStringLiteral("/daten.kvd"),
         {{desktop, QStringLiteral("%1data/desk")},
          {QStringLiteral("data/desk/daten.kvd"), QStringLiteral("../Archiv/aktuell.kvd")},
          {QStringLiteral("data/Archiv/aktuell.kvd"), QStringLiteral("2024.kvd")}},
         QStringLiteral("data/Archiv/2024.kvd"), true, QString()},
        {"a name going up after a linked folder", desktop + QStringLiteral("/../Archiv/2024.kvd"),
         {{desktop, QStringLiteral("%1data/desk")}}, QStringLiteral("data/Archiv/2024.kvd"), true,
         QStringLiteral("home/Archiv/2024.kvd")},
        {"the same relative to the working folder", desktop + QStringLiteral("/../Archiv/2024.kvd"),
         {{desktop, QStringLiteral("../data/desk")}}, QStringLiteral("data/Archiv/2024.kvd"), true,
         QStringLiteral("home/Archiv/2024.kvd"), true},
    };
    for (const Case &c : cases) {
        TempDataFolder folder;
        const QString base = folder.path();
        const QString real = base + c.real;
        // data/desk is always made, because the folder links in several cases point there whether
        // or not the case lists it as real.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(real).absolutePath()));
        ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("data/desk")));
        if (c.exists)
            putFile(real, "old data");
        if (!c.decoy.isEmpty())
            putFile(base + c.decoy, "decoy");
        for (const auto &[link, to] : c.links) {
            ASSERT_TRUE(makeLink(to.contains(QLatin1String("%1")) ? to.arg(base) : to, base + link)) << c.name;
        }

        // The working folder is restored right after write, so that a relative case does not
        // change where later cases and tests resolve names.
        const QString workingFolder = QDir::currentPath();
        if (c.relative) {
            ASSERT_TRUE(QDir::setCurrent(base));
        }
        // Passing BackupFileName instead of a fixed name lets write place the backup by the
        // resolved target's name.
        const SafeWriteResult result =
            SafeFileWriter::write(c.relative ? c.saved : base + c.saved, BackupFileName, inPieces("new data", 3));
        QDir::setCurrent(workingFolder);

        EXPECT_TRUE(result.written) << c.name << ": " << result.reason.toStdString();
        EXPECT_FALSE(result.backupFailed()) << c.name;
        for (const auto &[link, to] : c.links) {
            EXPECT_TRUE(isLink(base + link)) << c.name << " " << link.toStdString();
        }
        EXPECT_EQ(fileBytes(real), "new data") << c.name;
        // The backup must sit beside the real file, in its canonical folder, and not beside the
        // name that was saved.
        const QString realFolder = QFileInfo(real).dir().canonicalPath();
        EXPECT_EQ(result.backupPath, BackupFileName(realFolder + QLatin1Char('/') + QFileInfo(real).fileName()))
            << c.name;
        // With no previous file, there is nothing to back up, so no backup may appear.
        EXPECT_EQ(fileBytes(BackupFileName(real)), c.exists ? "old data" : "<missing>") << c.name;
        if (!c.decoy.isEmpty()) {
            EXPECT_EQ(fileBytes(base + c.decoy), "decoy") << c.name;
            EXPECT_EQ(fileBytes(BackupFileName(base + c.decoy)), "<missing>") << c.name;
        } else {
            // In cases without a decoy, the folder the text-tidied name would lead to must not be
            // created.
            EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("home/Archiv"))) << c.name;
        }
        // Names holding ".." are skipped here, because the decoy checks above already cover where
        // they would lead as text.
        if (!c.saved.contains(QLatin1String(".."))) {
            EXPECT_EQ(fileBytes(BackupFileName(base + c.saved)), "<missing>") << c.name;
        }
        // Leftovers are searched in every folder involved, since a temporary file could be created
        // beside the link or beside the target.
        for (const QString &dir : {QStringLiteral("work"), QStringLiteral("sync"), QStringLiteral("home"),
                                   QStringLiteral("home/Archiv"), QStringLiteral("data/desk"),
                                   QStringLiteral("data/Archiv")})
            EXPECT_EQ(leftovers(base + dir), QStringList()) << c.name << " in " << dir.toStdString();
    }
}

// What a plain write of the name would refuse is refused here as well,
// the tests running as root included: nothing at the name, at a link's
// target or at the backup changes, and the reason is the system's.
TEST(SafeFileWriter, WhatMayNotBeReplacedIsRefusedWithTheReasonAndLeftAlone)
{
    const QString noRight = QStringLiteral("Keine Berechtigung");
    const QString pipeReason = QStringLiteral("Der Name bezeichnet eine Pipe, keine Datei");
    const QString deviceReason = QStringLiteral("Der Name bezeichnet ein Gerät, keine Datei");
    struct Case
    {
        const char *name;
        QString reason;
        unsigned mode = 0;  // of the file at the name or the link's end
        bool link = false;
        bool pipe = false;
        QString linkTo;     // a fixed target instead of the folder's file
    };
    // For link cases, the mode applies to the link's target. Mode 0 is used where the case makes a
    // pipe or links to a fixed target instead of a file.
    const QList<Case> cases = {
        {"read-only", noRight, 0444, false, false, QString()},
        {"no rights at all", noRight, 0000, false, false, QString()},
        {"owner may only read", noRight, 0400, false, false, QString()},
        {"link to a read-only file", noRight, 0444, true, false, QString()},
        {"pipe", pipeReason, 0, false, true, QString()},
        {"link to a pipe", pipeReason, 0, true, true, QString()},
        {"link to a device", deviceReason, 0, true, false, QStringLiteral("/dev/null")},
        {"link to a folder", QStringLiteral("Der Name bezeichnet einen Ordner"), 0, true, false, QStringLiteral("/")},
        {"link to itself", QStringLiteral("Zu viele Ebenen aus symbolischen Links"), 0, true, false,
         QStringLiteral("sammlung.kvd")},
    };
    for (const Case &c : cases) {
        TempDataFolder folder;
        const QString path = folder.filePath(QStringLiteral("sammlung.kvd"));
        const QString real = folder.filePath(QStringLiteral("ziel/daten.kvd"));
        const QString backup = BackupFileName(real);
        // The entry that must stay untouched is the link's target for link cases and the name
        // itself otherwise.
        const QString atName = c.link ? real : path;
        std::unique_ptr<TestPipe> pipe;
        if (c.pipe) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(real).absolutePath()));
            pipe = std::make_unique<TestPipe>(atName);
            ASSERT_TRUE(pipe->made());
        } else if (c.linkTo.isEmpty()) {
            putFile(atName, "old data");
            // The mode is set after putFile, so the old content could still be written before
            // rights were taken away.
            ASSERT_EQ(::chmod(QFile::encodeName(atName).constData(), c.mode), 0);
        }
        // The backup is placed where the link cases would put it, beside the target, so any change
        // to it shows.
        putFile(backup, "old backup");
        if (c.link) {
            ASSERT_TRUE(makeLink(c.linkTo.isEmpty() ? real : c.linkTo, path));
        }
        // The mode is read before the call, so the check below catches a write that changes rights
        // without touching the content.
        const unsigned modeBefore = modeOf(atName);

        SafeWriteResult result;
        {
            // The guard exists only around the call, and released() must still be false
            // afterwards.
            const std::unique_ptr<TestPipe::Guard> guard = pipe ? std::make_unique<TestPipe::Guard>(*pipe) : nullptr;
            result = SafeFileWriter::write(path, BackupFileName, inPieces("new data", 3));
            if (guard) {
                EXPECT_FALSE(guard->released()) << c.name;
            }
        }
        EXPECT_FALSE(result.written) << c.name;
        EXPECT_EQ(result.reason, c.reason) << c.name;
        EXPECT_EQ(isLink(path), c.link) << c.name;
        EXPECT_EQ(modeOf(atName), modeBefore) << c.name;
        // Read rights are given back only to read the old content. Pipes and fixed targets have no
        // content of their own to compare.
        if (!c.pipe && c.linkTo.isEmpty()) {
            ::chmod(QFile::encodeName(atName).constData(), 0600);
            EXPECT_EQ(fileBytes(atName), "old data") << c.name;
        }
        EXPECT_EQ(fileBytes(backup), "old backup") << c.name;
        // A refused write must not leave a backup beside the link's name either.
        EXPECT_EQ(fileBytes(BackupFileName(path)), "<missing>") << c.name;
        EXPECT_EQ(leftovers(folder.path()) + leftovers(QFileInfo(real).absolutePath()), QStringList()) << c.name;
    }
    // Confirms that /dev/null is a character device here, so the device case tests what its reason
    // names.
    EXPECT_TRUE(S_ISCHR(modeOf(QStringLiteral("/dev/null"))));
}

// Write bits do not settle it: a file of someone else's that the user may
// only read is as read-only for the user, even in a folder that lets
// anyone replace its files.
TEST(SafeFileWriter, AFileTheUserMayNotWriteIsRefused)
{
    // As root, every file could be written, so the test needs root to run the write with those
    // rights dropped.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a file of another user";
    TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("fremd.kvd"));
    putFile(path, "someone else's");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    // A folder open to everyone would allow a new file to be renamed over this one, so only the
    // file's own rights can cause the refusal.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
    // 1: refused with the reason; 2: written; 3: refused with another reason.
    const int outcome = runWithoutRootRights([&path] {
        const SafeWriteResult result = SafeFileWriter::write(path, BackupFileName, inPieces("mine", 4));
        return result.written ? 2 : result.reason == QStringLiteral("Keine Berechtigung") ? 1 : 3;
    });
    EXPECT_EQ(outcome, 1);
    EXPECT_EQ(fileBytes(path), "someone else's");
    EXPECT_EQ(entries(folder.path()).filter(QStringLiteral("fremd")), QStringList({QStringLiteral("fremd.kvd")}));
}

// A std::system_error gives the system's text for its code. Another std::exception gives the
// internal-error reason with its what() in parentheses. A throw of something that is not an
// exception gives the bare internal-error reason.
TEST(SafeFileWriter, ContentThatThrowsAnythingIsAFailureWithItsReason)
{
    struct Case
    {
        const char *name;
        std::function<void()> raise;
        QString reason;
    };
    const QList<Case> cases = {
        {"no thread", [] { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); },
         QStringLiteral("Die Ressource ist zur Zeit nicht verfügbar")},
        {"a fault of its own", [] { throw std::out_of_range("Spalte 7"); }, QStringLiteral("Interner Fehler (Spalte 7)")},
        {"no exception class", [] { throw 42; }, QStringLiteral("Interner Fehler")},
    };
    for (const Case &c : cases) {
        TempDataFolder folder;
        const QString path = folder.filePath(QStringLiteral("sammlung.kvd"));
        putFile(path, "old");
        putFile(BackupFileName(path), "old backup");
        const SafeWriteResult result = SafeFileWriter::write(path, BackupFileName, [&c](QIODevice &out) -> bool {
            out.write("partial");
            c.raise();
            return true;
        });
        EXPECT_FALSE(result.written) << c.name;
        EXPECT_EQ(result.reason, c.reason) << c.name;
        EXPECT_EQ(fileBytes(path), "old") << c.name;
        EXPECT_EQ(fileBytes(BackupFileName(path)), "old backup") << c.name;
        EXPECT_EQ(leftovers(folder.path()), QStringList()) << c.name;
    }
}

namespace {

// Brings user, group and mode together so one comparison checks all three, and a failed check
// prints them all through operator<<.
struct Owner
{
    uid_t user;
    gid_t group;
    unsigned mode;  // with the set-id bits

    bool operator==(const Owner &) const = default;
};

Owner ownerOf(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {uid_t(-1), gid_t(-1), 0};
    // Masking with 07777 keeps the permission bits plus the set-user-id, set-group-id and sticky
    // bits, and drops the file type.
    return {info.st_uid, info.st_gid, unsigned(info.st_mode & 07777)};
}

std::ostream &operator<<(std::ostream &out, const Owner &o)
{
    // Prints, for example, "1:100 02660" for user 1, group 100 and mode 02660; the leading "0"
    // marks the octal mode, and std::dec restores the stream.
    return out << o.user << ':' << o.group << " 0" << std::oct << o.mode << std::dec;
}

bool setOwner(const QString &path, const Owner &o)
{
    const QByteArray name = QFile::encodeName(path);
    // chmod runs after chown because chown can clear set-id bits, and the mode given must be the
    // one that holds in the end.
    return ::chown(name.constData(), o.user, o.group) == 0 && ::chmod(name.constData(), o.mode) == 0;
}

ino_t inodeOf(const QString &path)
{
    struct stat info {};
    // 0 stands for a name that could not be examined.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

nlink_t linksOf(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_nlink : 0;
}

constexpr uid_t Daemon = 1;
constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;
constexpr gid_t Users = 100;

} // namespace

// Root saves a collector's file as the collector would: it stays his, in
// his group, with its mode, set-id bits included, and is still replaced
// by a complete new file.
TEST(SafeFileWriter, RootSavingAnotherUsersFileKeepsItsOwnerGroupAndMode)
{
    // Root may replace the file with a new one and give it away. The new inode proves replacement,
    // while owner, group and mode, set-id bits included, must match the old file, and the backup
    // too.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    for (const Owner &owner :
         {Owner{Nobody, NoGroup, 0600}, Owner{Daemon, Users, 02660}, Owner{Nobody, Users, 06640}}) {
        TempDataFolder folder;
        const QString path = folder.filePath(QStringLiteral("sammlung.kvd"));
        putFile(path, "old data");
        ASSERT_TRUE(setOwner(path, owner));
        const ino_t before = inodeOf(path);

        const SafeWriteResult result = SafeFileWriter::write(path, BackupFileName, inPieces("new data", 3));
        EXPECT_TRUE(result.written) << owner << ": " << result.reason.toStdString();
        EXPECT_EQ(fileBytes(path), "new data") << owner;
        EXPECT_EQ(ownerOf(path), owner);
        EXPECT_NE(inodeOf(path), before) << owner;
        EXPECT_EQ(fileBytes(BackupFileName(path)), "old data") << owner;
        EXPECT_EQ(ownerOf(BackupFileName(path)), owner);
        EXPECT_EQ(leftovers(folder.path()), QStringList()) << owner;
    }
}

// A member of a shared group may write the group's files but cannot give a
// new file their owner: the content goes into the file itself, which keeps
// owner, group and mode; the backup holds the previous content.
TEST(SafeFileWriter, AGroupMemberSavingAFileOfAnotherOwnerKeepsOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    // The first owner lets group members write. The second lets anyone write, with a group the
    // member is not in.
    for (const Owner &owner : {Owner{Daemon, Users, 0660}, Owner{Daemon, Daemon, 0666}}) {
        TempDataFolder folder;
        const QString path = folder.filePath(QStringLiteral("gemeinsam.kvd"));
        putFile(path, "their data");
        putFile(BackupFileName(path), "older data");
        ASSERT_TRUE(setOwner(path, owner));
        ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
        const ino_t before = inodeOf(path);

        // 1: written; 2: refused; 3: written, but the backup failed.
        const int outcome = runAsUser(Nobody, NoGroup, {Users}, [&path] {
            const SafeWriteResult result = SafeFileWriter::write(path, BackupFileName, inPieces("shared data", 4));
            return !result.written ? 2 : result.backupFailed() ? 3 : 1;
        });
        EXPECT_EQ(outcome, 1) << owner;
        EXPECT_EQ(fileBytes(path), "shared data") << owner;
        EXPECT_EQ(ownerOf(path), owner);
        // The unchanged inode shows the content went into the existing file rather than into a
        // replacement.
        EXPECT_EQ(inodeOf(path), before) << owner;
        EXPECT_EQ(fileBytes(BackupFileName(path)), "their data") << owner;
        // Only the backup's mode is compared, because the member cannot give the backup the file's
        // owner.
        EXPECT_EQ(ownerOf(BackupFileName(path)).mode, owner.mode) << owner;
        EXPECT_EQ(leftovers(folder.path()), QStringList()) << owner;
    }
}

// Every name of a file with several shows the new content, whichever name
// is saved; the backup holds the previous content.
TEST(SafeFileWriter, AFileWithTwoHardLinksShowsTheNewContentUnderBothNames)
{
    TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("sammlung.kvd"));
    const QString other = folder.filePath(QStringLiteral("archiv/zweitname.kvd"));
    putFile(path, "old data");
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("archiv"))));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);

    // 200000 bytes in 700-byte pieces must reach the inode both names share, not a new file under
    // one name.
    SafeWriteResult result = SafeFileWriter::write(path, BackupFileName, inPieces(content(200000), 700));
    EXPECT_TRUE(result.written) << result.reason.toStdString();
    EXPECT_FALSE(result.backupFailed());
    EXPECT_EQ(fileBytes(path), content(200000));
    EXPECT_EQ(fileBytes(other), content(200000));
    // Two links show the names still share one file. The backup, with one link, is a separate
    // copy.
    EXPECT_EQ(linksOf(path), 2u);
    EXPECT_EQ(fileBytes(BackupFileName(path)), "old data");
    EXPECT_EQ(linksOf(BackupFileName(path)), 1u);

    // Shorter, through the other name, without a backup.
    result = SafeFileWriter::write(other, QString(), inPieces("kurz", 2));
    EXPECT_TRUE(result.written) << result.reason.toStdString();
    EXPECT_EQ(fileBytes(path), "kurz");
    EXPECT_EQ(inodeOf(path), inodeOf(other));

    // A backup that cannot take its name costs only the backup.
    ASSERT_TRUE(QFile::remove(BackupFileName(path)));
    // A folder holding the backup's name costs only the backup, while the shared file still gets
    // "neu".
    ASSERT_TRUE(QDir().mkpath(BackupFileName(path) + QStringLiteral("/inhalt")));
    result = SafeFileWriter::write(path, BackupFileName, inPieces("neu", 2));
    EXPECT_TRUE(result.written) << result.reason.toStdString();
    EXPECT_TRUE(result.backupFailed());
    EXPECT_EQ(fileBytes(other), "neu");
    EXPECT_EQ(leftovers(folder.path()) + leftovers(folder.filePath(QStringLiteral("archiv"))), QStringList());
}

// A write into the file itself that breaks off puts the previous content
// back; content that fails never reaches the file at all.
TEST(SafeFileWriter, AnInPlaceWriteThatFailsKeepsThePreviousContentUnderEveryName)
{
    // 512 KiB leaves room to fill to a chosen free space, and 30 pages is 122880 bytes of new
    // content.
    SmallFileSystem disk(512 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason().toStdString();
    constexpr int page = 4096;
    const QByteArray next = content(30 * page);
    struct Case
    {
        const char *name;
        SafeFileWriter::Content content;
        qint64 leave;    // bytes the disk has left; -1: all it has
        QString reason;
        QByteArray backup;  // what the backup then holds
    };
    // When the disk fills half-way, the backup already holds the old content. When the content
    // throws first, the backup is never touched.
    const QList<Case> cases = {
        // Room for the new content beside the old and its copy, but not in the file.
        {"disk full half-way", inPieces(next, 700), 32 * page,
         QStringLiteral("Kein Speicherplatz auf dem Datenträger"), "old file"},
        {"content that throws",
         [](QIODevice &out) -> bool {
             out.write("partial");
             throw std::bad_alloc();
         },
         -1, QStringLiteral("Nicht genügend Arbeitsspeicher"), "old backup"},
    };
    for (const Case &c : cases) {
        const QString path = disk.path() + QStringLiteral("daten.kvd");
        const QString other = disk.path() + QStringLiteral("zweitname.kvd");
        const QString backup = BackupFileName(path);
        putFile(path, "old file");
        putFile(backup, "old backup");
        // The second name forces the write into the file itself, as the hard-link test shows.
        ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
        if (c.leave >= 0) {
            ASSERT_TRUE(disk.fillLeaving(c.leave)) << c.name << " " << disk.freeBytes();
        }

        const SafeWriteResult result = SafeFileWriter::write(path, BackupFileName, c.content);
        EXPECT_FALSE(result.written) << c.name;
        EXPECT_EQ(result.reason, c.reason) << c.name;
        EXPECT_EQ(fileBytes(path), "old file") << c.name;
        EXPECT_EQ(inodeOf(path), inodeOf(other)) << c.name;
        EXPECT_EQ(fileBytes(backup), c.backup) << c.name;
        EXPECT_EQ(leftovers(disk.path()), QStringList()) << c.name;

        // Frees the disk and removes every name, so the next case starts from the same empty
        // state.
        disk.release();
        QFile::remove(path);
        QFile::remove(other);
        QFile::remove(backup);
    }
}

// What else the file carries stays with it: an access list granting
// another user, and the user's own attributes.
TEST(SafeFileWriter, AccessListsAndExtendedAttributesStay)
{
    TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("sammlung.kvd"));
    putFile(path, "old data");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    const QByteArray name = QFile::encodeName(path);
    // Owner rw, nobody rw, group r, mask rw, others nothing.
    const auto entry = [](quint16 tag, quint16 perm, quint32 id) {
        QByteArray e(8, '\0');
        qToLittleEndian(tag, e.data());
        qToLittleEndian(perm, e.data() + 2);
        qToLittleEndian(id, e.data() + 4);
        return e;
    };
    QByteArray acl(4, '\0');
    qToLittleEndian(quint32(2), acl.data());
    acl += entry(0x01, 6, quint32(-1)) + entry(0x02, 6, Nobody) + entry(0x04, 4, quint32(-1))
        + entry(0x10, 6, quint32(-1)) + entry(0x20, 0, quint32(-1));
    // The length 12 is the UTF-8 byte count of the value, where ö takes two bytes, with no
    // terminating zero. A file system that refuses either attribute skips the test.
    if (::setxattr(name.constData(), "system.posix_acl_access", acl.constData(), size_t(acl.size()), 0) != 0
        || ::setxattr(name.constData(), "user.karvelo.herkunft", "Tauschbörse", 12, 0) != 0)
        GTEST_SKIP() << "no access lists or user attributes here: " << std::strerror(errno);
    const Owner before = ownerOf(path);

    ASSERT_TRUE(SafeFileWriter::write(path, BackupFileName, inPieces("new data", 3)).written);
    EXPECT_EQ(fileBytes(path), "new data");
    // Owner, group and mode, which the access list's mask also affects, must be what they were
    // before.
    EXPECT_EQ(ownerOf(path), before);
    QByteArray value(256, '\0');
    // A failed getxattr returns -1. It is clamped to 0, so a lost attribute compares as empty
    // instead of passing a negative length.
    ssize_t size = ::getxattr(name.constData(), "system.posix_acl_access", value.data(), size_t(value.size()));
    EXPECT_EQ(value.left(std::max<ssize_t>(size, 0)), acl);
    size = ::getxattr(name.constData(), "user.karvelo.herkunft", value.data(), size_t(value.size()));
    EXPECT_EQ(value.left(std::max<ssize_t>(size, 0)), QByteArray("Tauschbörse", 12));
}
