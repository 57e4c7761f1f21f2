// Every file the program writes, on a device that fails at a chosen byte,
// on a really full file system and at a name where something stands that
// must not simply be replaced: the previous file stays whole, nothing is
// left behind, and the user reads the system's reason.

#include "AppPaths.h"
#include "AuxDatabases.h"
#include "AuxListPrompter.h"
#include "BackupFileName.h"
#include "CollectionState.h"
#include "DataFileCommands.h"
#include "FileBytes.h"
#include "FileCopy.h"
#include "FileSizeLimit.h"
#include "HilfsDBNames.h"
#include "ImportExportPrompts.h"
#include "SilentDataFileHost.h"
#include "SmallFileSystem.h"
#include "TAddressLists.h"
#include "TempDataFolder.h"
#include "TestPipe.h"
#include "TextExport.h"
#include "THilfsDBLists.h"
#include "THilfsDBPflegeformular.h"

#include <QAction>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList hiddenLeftovers(const QString &folder)
{
    // Writers leave temporary files as hidden files whose names begin ".karvelo-"; every test
    // expects none after a write, failed or not.
    return QDir(folder).entryList({QStringLiteral(".karvelo-*")}, QDir::Files | QDir::Hidden);
}

// Keeps each error text instead of showing it, and answers every save-file dialog with saveAs.
class RecordingPrompter : public AuxListPrompter
{
public:
    void error(QWidget *, const QString &text) override { errors << text; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return saveAs; }

    QStringList errors;
    QString saveAs;
};

// Agrees to every unprotected export and records write errors instead of showing them.
class RecordingExportPrompts : public TextExportPrompts
{
public:
    bool ConfirmUnprotectedExport(const QString &) override { return true; }
    void ShowWriteError(const QString &message) override { messages << message; }

    QStringList messages;
};

// A collection, its lists and a picture, each well over two kilobytes
// when written.
void fillCollection()
{
    // collection() is shared global state; the fixture's destructor clears it again so later tests
    // start empty.
    CollectionState &c = collection();
    c.Clear();
    c.Currency = "EUR";
    c.FileVersion = 120;
    auto category = std::make_unique<TKategorie>();
    category->KatNummer = 1;
    category->Name = "PKW";
    c.Categories.push_back(std::move(category));
    // 40 records with a description and a two-line note push the written collection above 2048
    // bytes, which the tests check after each successful write.
    for (int i = 0; i < 40; ++i) {
        auto record = std::make_unique<TDaten>();
        record->Kategorie = 1;
        record->SetNummer(QByteArray::number(1000 + i));
        record->SetBeschreibung("Mercedes-Benz O 302 Reisebus \xFC" "ber Land");
        record->EnsureText().Text = "Notiz\r\nzweite Zeile";
        c.AppendRecord(std::move(record));
    }
}

void fillLists(TAddressLists &addresses, THilfsDBLists &lists)
{
    addresses.AddMissingDefaults();
    lists.AddMissingDefaults();
    // 60 colour entries push the list file above the same size.
    for (int i = 0; i < 60; ++i)
        lists.GetList(hdbFarben)->AddNew()->Text = "Farbe Nummer " + QByteArray::number(i);
    addresses.GetList(0)->AddNew()->Anzeigename = "Wiking";
}

QByteArray picture()
{
    QByteArray bytes(30000, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 31);
    return bytes;
}

// One writer: writes into folder and returns what the user is told, empty
// when it reports success.
struct Writer
{
    // Used only to label failure messages.
    const char *name;
    QString fileName;  // the file it writes in the folder
    // Returns an empty QString on success, else the first message the user would see.
    std::function<QString(const QString &folder)> write;
};

class FullDiskTest : public ::testing::Test
{
protected:
    // Each test starts with fresh collection and lists and with the source picture auto.jpg in
    // tmp.
    FullDiskTest()
    {
        fillCollection();
        fillLists(addresses, lists);
        putFile(tmp.filePath(QStringLiteral("auto.jpg")), picture());
    }
    ~FullDiskTest() override { collection().Clear(); }

    // Each entry drives one writer through its entry point and turns the result into the message.
    // The lambdas capturing this use the fixture's lists and tmp, so the returned list must not
    // outlive the fixture.
    QList<Writer> writers()
    {
        return {
            {"collection", QStringLiteral("sammlung.kvd"),
             [](const QString &folder) {
                 SilentDataFileHost host;
                 host.state.FilePath = folder + QStringLiteral("sammlung.kvd");
                 // SaveDataFile returning 0 counts as success; otherwise the host's first message
                 // is what the user is told.
                 return SaveDataFile(host) == 0 ? QString() : host.messages.value(0);
             }},
            {"list file", QStringLiteral("Hilfsdatenbanken.hdb"),
             [this](const QString &folder) {
                 // The list file goes into the data folder, so the folder is set before each save.
                 AppPaths::setDataFolder(folder);
                 RecordingPrompter prompter;
                 return SaveAuxDatabases(nullptr, addresses, lists, &prompter) ? QString() : prompter.errors.value(0);
             }},
            {"list backup", QStringLiteral("Sicherungskopie Hilfsdatenbanken.rdh"),
             [this](const QString &folder) {
                 RecordingPrompter prompter;
                 prompter.saveAs = folder + QStringLiteral("Sicherungskopie Hilfsdatenbanken.rdh");
                 THilfsDBPflegeformular dialog(nullptr, &prompter);
                 dialog.SetData(addresses, lists);
                 // The backup is written by triggering the dialog's menu action, as a user would,
                 // and the save-file dialog is answered with prompter.saveAs.
                 dialog.findChild<QAction *>(QStringLiteral("MenuDateiSicherungSpeichern"))->trigger();
                 return prompter.errors.value(0);
             }},
            {"export", QStringLiteral("export.csv"),
             [](const QString &folder) {
                 RecordingExportPrompts prompts;
                 return ExportTextFile(folder + QStringLiteral("export.csv"), ';', prompts) == TextExportResult::Written
                     ? QString() : prompts.messages.value(0);
             }},
            {"picture copy", QStringLiteral("auto.jpg"),
             [this](const QString &folder) {
                 QString asked;
                 const CopyOutcome outcome = CopyFileRetrying(tmp.filePath(QStringLiteral("auto.jpg")),
                                                              folder + QStringLiteral("auto.jpg"),
                                                              [&asked](const QString &message) {
                                                                  asked = message;
                                                                  // Always Abort, so a failed copy is not retried and
                                                                  // the first message is returned.
                                                                  return CopyErrorAnswer::Abort;
                                                              });
                 return outcome == CopyOutcome::Copied ? QString() : asked;
             }},
        };
    }

    TempDataFolder tmp;
    TAddressLists addresses;
    THilfsDBLists lists;
};

} // namespace

TEST_F(FullDiskTest, EveryWriterFailingAtAChosenByteKeepsThePreviousFile)
{
    const QString folder = tmp.filePath(QStringLiteral("ziel/"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const Writer &w : writers()) {
        const QString path = folder + w.fileName;
        // A picture copy never replaces a file; the others replace their old one.
        const bool replaces = w.fileName != QLatin1String("auto.jpg");
        if (replaces)
            putFile(path, "the previous file");
        // Every limit is below 2048 bytes and every writer writes more than that (checked after
        // the loop), so each write fails partway.
        for (rlim_t limit : {rlim_t(0), rlim_t(1), rlim_t(1000), rlim_t(2047)}) {
            QString told;
            {
                FileSizeLimit full(limit);
                // The limit ends with the block, so the checks run without it.
                told = w.write(folder);
            }
            EXPECT_TRUE(told.endsWith(QStringLiteral("\n\nGrund: Die Datei ist zu groß für den Datenträger.")))
                << w.name << " at " << limit << ": " << told.toStdString();
            // For the picture the expected value is the "<missing>" marker, so no partial copy may
            // remain.
            EXPECT_EQ(fileBytes(path), replaces ? QByteArray("the previous file") : QByteArray("<missing>"))
                << w.name << " at " << limit;
            EXPECT_EQ(hiddenLeftovers(folder), QStringList()) << w.name << " at " << limit;
        }
        // With the limit lifted, the same writer must succeed and write more than 2048 bytes.
        EXPECT_EQ(w.write(folder), QString()) << w.name;
        EXPECT_GT(fileBytes(path).size(), 2048) << w.name;
        if (w.fileName == QLatin1String("sammlung.kvd")) {
            // Saving the collection keeps the replaced file under BackupFileName(path).
            EXPECT_EQ(fileBytes(BackupFileName(path)), "the previous file");
        }
    }
}

TEST_F(FullDiskTest, EveryWriterOnAFullFileSystemKeepsThePreviousFileAndSaysWhy)
{
    SmallFileSystem disk(512 * 1024);
    // Without a mountable small file system the test is skipped and the reason is printed.
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason().toStdString();
    const QString folder = disk.path();
    QList<QByteArray> previous;
    for (const Writer &w : writers()) {
        // These first writes must succeed; they record each file's content before the disk is
        // filled.
        ASSERT_EQ(w.write(folder), QString()) << w.name;
        previous << fileBytes(folder + w.fileName);
    }
    // The picture's copy would now find its twin and succeed without writing.
    QFile::remove(folder + QStringLiteral("auto.jpg"));
    // previous.last() is the picture's entry only because the picture copy is the last writer in
    // writers().
    previous.last() = "<missing>";
    ASSERT_TRUE(disk.fill());

    const QList<Writer> all = writers();
    // Index i pairs each writer with the content recorded for it in the same order.
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QString told = all[i].write(folder);
        EXPECT_TRUE(told.endsWith(QStringLiteral("\n\nGrund: Kein Speicherplatz auf dem Datenträger.")))
            << all[i].name << ": " << told.toStdString();
        EXPECT_EQ(fileBytes(folder + all[i].fileName), previous[i]) << all[i].name;
        EXPECT_EQ(hiddenLeftovers(folder), QStringList()) << all[i].name;
    }

    // After space is freed, every writer succeeds again, so a failed write leaves nothing in the
    // way of the next one.
    disk.release();
    for (const Writer &w : writers())
        EXPECT_EQ(w.write(folder), QString()) << w.name;
}

TEST_F(FullDiskTest, EveryWriterWritesThroughALinkAndRefusesWhatItMayNotReplace)
{
    const QString named = tmp.filePath(QStringLiteral("named/"));
    const QString real = tmp.filePath(QStringLiteral("real/"));
    const QString piped = tmp.filePath(QStringLiteral("piped/"));
    const QString device = tmp.filePath(QStringLiteral("device/"));
    for (const QString &folder : {named, real, piped, device})
        ASSERT_TRUE(QDir().mkpath(folder));
    for (const Writer &w : writers()) {
        const QString link = named + w.fileName;
        const QString target = real + w.fileName;
        putFile(target, "the previous file");
        ASSERT_TRUE(QFile::link(target, link));

        // Through the link: the file it points at changes, the link stays.
        EXPECT_EQ(w.write(named), QString()) << w.name;
        EXPECT_TRUE(QFileInfo(link).isSymLink()) << w.name;
        EXPECT_GT(fileBytes(target).size(), 2048) << w.name;
        if (w.fileName == QLatin1String("sammlung.kvd")) {
            // The collection's backup is made beside the link's target, not beside the link.
            EXPECT_EQ(fileBytes(BackupFileName(target)), "the previous file");
            EXPECT_FALSE(QFileInfo::exists(BackupFileName(link)));
        }

        // A read-only file at the link's end stays as it is.
        putFile(target, "the previous file");
        // The read-only target must make the write fail with the permission reason and stay
        // unchanged.
        ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        QString told = w.write(named);
        EXPECT_TRUE(told.endsWith(QStringLiteral("\n\nGrund: Keine Berechtigung."))) << w.name << ": " << told.toStdString();
        EXPECT_EQ(fileBytes(target), "the previous file") << w.name;
        EXPECT_TRUE(QFileInfo(link).isSymLink()) << w.name;

        // A pipe, or a link to a device, is no file to replace.
        const TestPipe pipe(piped + w.fileName);
        ASSERT_TRUE(pipe.made());
        {
            const TestPipe::Guard guard(pipe);
            told = w.write(piped);
            // A released guard would mean the writer opened the pipe and waited for a reader or
            // writer.
            EXPECT_FALSE(guard.released()) << w.name;
        }
        EXPECT_TRUE(told.endsWith(QStringLiteral("\n\nGrund: Der Name bezeichnet eine Pipe, keine Datei.")))
            << w.name << ": " << told.toStdString();
        // The pipe must still be there and must not have been replaced by a regular file.
        EXPECT_EQ(QFileInfo(pipe.path()).isFile(), false) << w.name;
        // A link to /dev/null is a device at the name; the writer must refuse it and keep the
        // link.
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), device + w.fileName));
        told = w.write(device);
        EXPECT_TRUE(told.endsWith(QStringLiteral("\n\nGrund: Der Name bezeichnet ein Gerät, keine Datei.")))
            << w.name << ": " << told.toStdString();
        EXPECT_TRUE(QFileInfo(device + w.fileName).isSymLink()) << w.name;
        for (const QString &folder : {named, real, piped, device})
            EXPECT_EQ(hiddenLeftovers(folder), QStringList()) << w.name << " in " << folder.toStdString();
    }
    // Confirms that /dev/null really is a character device, so the device case tests what it
    // claims.
    struct stat info {};
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

// Every writer keeps what the file it replaces carries: a second name shows
// the new content, and a file of another user stays his, in his group.
TEST_F(FullDiskTest, EveryWriterKeepsTheFilesOwnerGroupAndSecondName)
{
    const QString folder = tmp.filePath(QStringLiteral("ziel/"));
    const QString second = tmp.filePath(QStringLiteral("zweitnamen/"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(second));
    // Only root may hand the file to another owner and group; without root the test checks that
    // the user's own ids stay.
    const bool root = ::geteuid() == 0;
    for (const Writer &w : writers()) {
        // A picture copy never replaces a file.
        if (w.fileName == QLatin1String("auto.jpg"))
            continue;
        const QString path = folder + w.fileName;
        const QString other = second + w.fileName;
        putFile(path, "the previous file");
        // A second hard name in another folder: a writer that put a new file in place would leave
        // that name with the old bytes and a link count of 1, so both must show the new content
        // and st_nlink must stay 2.
        ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
        if (root) {
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 100), 0);
        }
        // Mode 0640 must survive the replacement unchanged.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);

        EXPECT_EQ(w.write(folder), QString()) << w.name;
        EXPECT_GT(fileBytes(path).size(), 2048) << w.name;
        EXPECT_EQ(fileBytes(other), fileBytes(path)) << w.name;
        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
        EXPECT_EQ(after.st_uid, before.st_uid) << w.name;
        EXPECT_EQ(after.st_gid, before.st_gid) << w.name;
        EXPECT_EQ(after.st_mode, before.st_mode) << w.name;
        EXPECT_EQ(after.st_nlink, 2u) << w.name;
        EXPECT_EQ(hiddenLeftovers(folder), QStringList()) << w.name;
    }
}
