/*
 * Tests reading, loading and saving the list file, which holds the two address lists followed by
 * the 25 value lists. FakeLoadUi stands in for the user: it records waits and messages and hands
 * out queued backup paths, so AuxListLoader's retries and fallbacks can be counted. Expected bytes
 * come from ListBytes or from sampleFile(), and most tests run inside a TempDataFolder. Damaged,
 * cut, oversized and unopenable inputs must be reported as errors rather than crash.
 */
#include "ListBytes.h"

#include "AppPaths.h"
#include "AuxListFile.h"
#include "AuxListLoader.h"
#include "FailingDevice.h"
#include "FileBytes.h"
#include "HilfsDBNames.h"
#include "TAddressLists.h"
#include "TempDataFolder.h"
#include "THilfsDBLists.h"
#include "TestPipe.h"
#include "WithoutRootRights.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace ListBytes;

namespace {

class FakeLoadUi : public AuxListLoadUi
{
public:
    // Records the delay instead of sleeping, so the tests run fast and can count the attempts and
    // their spacing.
    void wait(int ms) override { waits << ms; }
    void showLoadError(const QString &message) override { messages << message; }
    // Hands out the queued paths in order, then an empty string once nothing is left to choose.
    QString chooseListFile() override { return choices.isEmpty() ? QString() : choices.takeFirst(); }

    QList<int> waits;
    QStringList messages;
    QStringList choices;
};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A missing or unopenable file yields empty bytes rather than an error.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A small file with content in both halves.
QByteArray sampleFile()
{
    // Puts one entry in address list 0 and entries in two value lists, one of them with a short
    // name, so both halves of the file carry data that a bad read would lose.
    TAddressLists addresses;
    addresses.AddMissingDefaults();
    TAddress *a = addresses.GetList(0)->AddNew();
    a->Anzeigename = "Wiking";
    a->Kuerzel = "wik";
    THilfsDBLists lists;
    lists.AddMissingDefaults();
    lists.GetList(hdbFarben)->AddNew()->Text = "Rot";
    THilfsDB *scale = lists.GetList(hdbMassstaebe)->AddNew();
    scale->Text = "1:87";
    scale->Kuerzel = "H0";
    // The file is exactly the address half followed by the value half, each written separately.
    return written(addresses) + written(lists);
}

void expectAllLists(const TAddressLists &addresses, const THilfsDBLists &lists)
{
    // Only the list counts are checked: two address lists and 25 value lists, whatever their
    // content.
    ASSERT_EQ(addresses.Count(), 2);
    ASSERT_EQ(lists.Count(), 25);
}

} // namespace

TEST(ListFile, FirstStartGivesTheDefaultsSilentlyInTheExactLayout)
{
    TempDataFolder folder;
    FakeLoadUi ui;
    TAddressLists addresses;
    THilfsDBLists lists;
    // With no file present the loader reports a first start, neither waits nor shows a message,
    // and fills in the defaults.
    const AuxListLoader::Result result = AuxListLoader::load(addresses, lists, ui);
    EXPECT_FALSE(result.loaded);
    EXPECT_TRUE(result.firstStart);
    EXPECT_TRUE(ui.waits.isEmpty());
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_TRUE(result.keptAsidePath.isEmpty());
    expectAllLists(addresses, lists);

    const QString path = folder.dataFolder() + QStringLiteral("Hilfsdatenbanken.hdb");
    // Saving the defaults must reproduce defaultFile() byte for byte.
    EXPECT_EQ(AuxListFile::saveFile(path, addresses, lists), QString());
    const QByteArray bytes = readAll(path);
    EXPECT_EQ(bytes, defaultFile());
    // Offset 29 is the 11-byte header plus the 4-byte length, 10 name bytes and 4-byte count of
    // Hersteller; the next 11 bytes are the second name's length and its 7 bytes.
    EXPECT_EQ(bytes.mid(11 + 4 + 10 + 4, 4 + 7), str("H\xE4" "ndler"));
}

TEST(ListFile, DamagedFileGivesTheMessageAfterTenAttempts)
{
    TempDataFolder folder;
    QFile damaged(AuxListFile::standardPath());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a list file");
    damaged.close();
    FakeLoadUi ui;
    TAddressLists addresses;
    THilfsDBLists lists;
    const AuxListLoader::Result result = AuxListLoader::load(addresses, lists, ui);
    EXPECT_FALSE(result.loaded);
    EXPECT_FALSE(result.firstStart);
    // Ten waits of 200 ms each, and a single message that is shown only after the last failed
    // attempt.
    EXPECT_EQ(ui.waits, QList<int>(10, 200));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("Fehler beim Einlesen der Hilfsdatenbanken nach 10 erfolglosen Versuchen.")));
    // The message pins the exact line-break sequence before the error details.
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("\n\r\n\rBitte teilen Sie dem Autor folgende Fehlermeldung mit:\n\r")));
    expectAllLists(addresses, lists);
}

TEST(ListFile, LoadsTheStandardFileAndAnyVersionWord)
{
    TempDataFolder folder;
    for (qint32 version : {219, 220, 300}) {
        QByteArray bytes = sampleFile();
        // Only the address half's version word, right after the HDB magic, is replaced.
        // addresses.Version follows it, while lists.Version stays 220.
        bytes.replace(3, 4, i32(version));
        putFile(AuxListFile::standardPath(), bytes);
        FakeLoadUi ui;
        TAddressLists addresses;
        THilfsDBLists lists;
        const AuxListLoader::Result result = AuxListLoader::load(addresses, lists, ui);
        EXPECT_TRUE(result.loaded);
        EXPECT_TRUE(ui.waits.isEmpty());
        EXPECT_EQ(addresses.Version, version);
        EXPECT_EQ(lists.Version, 220);
        EXPECT_EQ(addresses.GetList(0)->GetItem(0)->Anzeigename, "Wiking");
        EXPECT_EQ(lists.GetList(hdbMassstaebe)->GetItem(0)->Kuerzel, "H0");
    }
}

TEST(ListFile, ShortOldFilesGetTheMissingListsFilled)
{
    TempDataFolder folder;
    // One list in each half. The loader must append the missing lists with their default names and
    // keep the name read from the file.
    const QByteArray bytes = header(220, 1) + str("Hersteller") + i32(0) + header(220, 1) + str("Nur eine")
        + QByteArray(1, '\0') + i32(0);
    putFile(AuxListFile::standardPath(), bytes);
    FakeLoadUi ui;
    TAddressLists addresses;
    THilfsDBLists lists;
    EXPECT_TRUE(AuxListLoader::load(addresses, lists, ui).loaded);
    expectAllLists(addresses, lists);
    EXPECT_EQ(addresses.GetList(1)->Name, QByteArray("H\xE4" "ndler"));
    EXPECT_EQ(lists.GetList(0)->Name, "Nur eine");
    EXPECT_EQ(lists.GetList(1)->Name, "Marken");
}

TEST(ListFile, FileCutAnywhereNeverCrashesAndKeepsCompleteAddressHalf)
{
    const QByteArray full = sampleFile();
    TAddressLists reference;
    {
        // Reading the full file and writing reference back gives the size of the address half,
        // which holds only if reading and writing round-trip exactly.
        QByteArray copy = full;
        QBuffer buf(&copy);
        buf.open(QIODevice::ReadOnly);
        THilfsDBLists ignored;
        ASSERT_EQ(AuxListFile::read(buf, reference, ignored), QString());
    }
    const qsizetype addressHalf = written(reference).size();
    // Every strict prefix, including the empty one, must give an error. Once the cut lies at or
    // past the end of the address half, the address lists read so far stay filled.
    for (qsizetype cut = 0; cut < full.size(); ++cut) {
        QByteArray bytes = full.left(cut);
        QBuffer buf(&bytes);
        buf.open(QIODevice::ReadOnly);
        TAddressLists addresses;
        THilfsDBLists lists;
        const QString error = AuxListFile::read(buf, addresses, lists);
        EXPECT_FALSE(error.isEmpty()) << cut;
        if (cut >= addressHalf) {
            EXPECT_EQ(addresses.Count(), 2) << cut;
            EXPECT_EQ(addresses.GetList(0)->Count(), 1) << cut;
        }
    }
}

TEST(ListFile, ValueHalfCutOffKeepsAddressesAndDefaultsTheValueLists)
{
    TempDataFolder folder;
    const QByteArray full = sampleFile();
    // The search starts at offset 3 to skip the first header's magic; keeping five more bytes cuts
    // the value header inside its version word.
    const qsizetype valueHalf = full.indexOf("HDB", 3);
    putFile(AuxListFile::standardPath(), full.left(valueHalf + 5));
    FakeLoadUi ui;
    TAddressLists addresses;
    THilfsDBLists lists;
    const AuxListLoader::Result result = AuxListLoader::load(addresses, lists, ui);
    // The file does not count as loaded, yet the complete address half survives and the value
    // lists fall back to their defaults: empty, with their default names.
    EXPECT_FALSE(result.loaded);
    expectAllLists(addresses, lists);
    EXPECT_EQ(addresses.GetList(0)->GetItem(0)->Anzeigename, "Wiking");
    EXPECT_EQ(lists.GetList(hdbFarben)->Count(), 0);
    EXPECT_EQ(lists.GetList(hdbMassstaebe)->Name, QByteArray("Ma\xDF" "st\xE4" "be"));
}

TEST(ListFile, UnreadableFileIsKeptAsideBeforeDefaultsReplaceIt)
{
    TempDataFolder folder;
    const QString path = AuxListFile::standardPath();
    putFile(path, "Unsinn");
    // An older .defekt file already exists, so the unreadable file must move to the next free
    // name, .defekt2, without overwriting it.
    putFile(path + QStringLiteral(".defekt"), "von frueher");
    FakeLoadUi ui;
    TAddressLists addresses;
    THilfsDBLists lists;
    const AuxListLoader::Result result = AuxListLoader::load(addresses, lists, ui);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("Keine Hilfsdatenbankendatei")));
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("\"Hilfsdatenbanken.hdb.defekt2\" aufbewahrt")));
    EXPECT_EQ(result.keptAsidePath, path + QStringLiteral(".defekt2"));
    EXPECT_EQ(readAll(result.keptAsidePath), "Unsinn");
    EXPECT_EQ(readAll(path + QStringLiteral(".defekt")), "von frueher");
    // After the move nothing remains at the standard path.
    EXPECT_FALSE(QFileInfo::exists(path));
    expectAllLists(addresses, lists);
}

TEST(ListFile, FileThatCannotBeOpenedCountsAsFailedAttemptsAndNamesTheReason)
{
    // A folder or a pipe in the file's place, and a pipe chosen as backup:
    // neither can be read, and a pipe must not be waited on.
    for (const bool folderInPlace : {true, false}) {
        TempDataFolder folder;
        const QString path = AuxListFile::standardPath();
        // In the folder case the standard path itself becomes a directory and the first pipe goes
        // to an unused name, so both runs create two pipes.
        ASSERT_TRUE(QDir().mkpath(folderInPlace ? path : AppPaths::dataFolder()));
        const TestPipe standardPipe(folderInPlace ? folder.filePath(QStringLiteral("unbenutzt")) : path);
        const TestPipe chosenPipe(folder.filePath(QStringLiteral("Sicherung.hdb")));
        ASSERT_TRUE(standardPipe.made() && chosenPipe.made());
        const TestPipe::Guard standardGuard(standardPipe);
        const TestPipe::Guard chosenGuard(chosenPipe);
        FakeLoadUi ui;
        // After the standard path fails, the pipe is offered as the chosen backup; the queue then
        // runs empty.
        ui.choices = {chosenPipe.path()};
        TAddressLists addresses;
        THilfsDBLists lists;
        const AuxListLoader::Result result = AuxListLoader::load(addresses, lists, ui);
        // Neither guard may report a release; the failure text marks a release as the loader
        // having waited for a writer.
        EXPECT_FALSE(standardGuard.released() || chosenGuard.released()) << "waited for a writer";
        // Ten failed attempts for the standard path plus ten for the chosen pipe make 20.
        EXPECT_EQ(result.failedAttempts, 20);
        ASSERT_EQ(ui.messages.size(), 2);
        const QString reason = folderInPlace ? QStringLiteral("Der Name bezeichnet einen Ordner")
                                             : QStringLiteral("Der Name bezeichnet eine Pipe, keine Datei");
        EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("Die Datei %1 kann nicht geöffnet werden.\n\nGrund: %2.")
                                                .arg(path, reason)))
            << qPrintable(ui.messages[0]);
        EXPECT_TRUE(ui.messages[1].contains(QStringLiteral("Die Datei %1 kann nicht geöffnet werden.\n\nGrund: Der "
                                                           "Name bezeichnet eine Pipe, keine Datei.")
                                                .arg(chosenPipe.path())));
        expectAllLists(addresses, lists);
    }
}

TEST(ListFile, ChosenBackupIsReadWithItsOwnAttemptsButSavingGoesToTheStandardPlace)
{
    TempDataFolder folder;
    const QString backup = folder.filePath(QStringLiteral("Sicherung.hdb"));
    const QString broken = folder.filePath(QStringLiteral("kaputt.hdb"));
    putFile(backup, sampleFile());
    putFile(broken, "HDB");
    putFile(AuxListFile::standardPath(), "HDB");
    FakeLoadUi ui;
    ui.choices = {broken, backup};
    TAddressLists addresses;
    THilfsDBLists lists;
    const AuxListLoader::Result result = AuxListLoader::load(addresses, lists, ui);
    EXPECT_TRUE(result.loaded);
    EXPECT_EQ(result.loadedFrom, backup);
    // The standard file and kaputt.hdb hold only the magic and fail ten times each, which gives 20
    // waits and two messages; the backup then loads without a wait.
    EXPECT_EQ(ui.waits.size(), 20);
    EXPECT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(lists.GetList(hdbFarben)->GetItem(0)->Text, "Rot");

    EXPECT_EQ(AuxListFile::saveFile(AuxListFile::standardPath(), addresses, lists), QString());
    // The save goes to the standard path, not to the backup the data came from, and it reproduces
    // sampleFile() exactly; the broken backup is left alone.
    EXPECT_EQ(readAll(AuxListFile::standardPath()), sampleFile());
    EXPECT_EQ(readAll(broken), "HDB");
}

TEST(ListFile, AbsurdCountsGiveAMessageNotAnAllocation)
{
    // The cases are counts that the following bytes cannot back: a huge list count with no data,
    // an address list claiming 0x7FFFFFFF entries, a negative name length, and a value-list name
    // length of 0x7FFFFFFF after an empty address half.
    const QByteArray cases[] = {
        header(220, 0x40000000),
        header(220, 1) + str("Hersteller") + i32(0x7FFFFFFF),
        header(220, 1) + i32(-5),
        header(220, 0) + header(220, 1) + i32(0x7FFFFFFF),
    };
    // bytes is taken by value because QBuffer needs a non-const array to read from.
    for (QByteArray bytes : cases) {
        QBuffer buf(&bytes);
        buf.open(QIODevice::ReadOnly);
        TAddressLists addresses;
        THilfsDBLists lists;
        EXPECT_FALSE(AuxListFile::read(buf, addresses, lists).isEmpty());
    }
}

TEST(ListFile, RepeatedPartsBeyondWhatTheFileCanHoldAreDamage)
{
    // Each entry is two empty strings, eight bytes in all, so large entry counts stay cheap to
    // build.
    const QByteArray emptyEntry = str("") + str("");
    const auto valueList = [&](qint32 entries) {
        QByteArray b = str("Liste") + QByteArray(1, '\0') + i32(entries);
        for (qint32 i = 0; i < entries; ++i)
            b += emptyEntry;
        return b;
    };
    const auto lists = [&](qint32 count, qint32 entries) {
        QByteArray b = header(220, count);
        for (qint32 i = 0; i < count; ++i)
            b += valueList(entries);
        return b;
    };
    const QByteArray noAddresses = header(220, 0);
    struct Case
    {
        const char *what;
        QByteArray bytes;
        bool readable;
    };
    QByteArray manyAddressLists = header(220, 65);
    for (int i = 0; i < 65; ++i)
        manyAddressLists += str("Liste") + i32(0);
    // 64 lists per half, 65535 entries in one list and 262140 entries in all still read. 65 lists,
    // 65536 entries, or five lists of 52429 entries totalling 262145 are damage, even though each
    // of those five lists stays under the per-list count.
    const Case cases[] = {
        {"64 value lists", noAddresses + lists(64, 0), true},
        {"65 value lists", noAddresses + lists(65, 0), false},
        {"65 address lists", manyAddressLists + lists(0, 0), false},
        {"65535 entries", noAddresses + lists(1, 65535), true},
        {"65536 entries", noAddresses + lists(1, 65536), false},
        {"262140 entries in all", noAddresses + lists(4, 65535), true},
        {"262145 entries in all", noAddresses + lists(5, 52429), false},
    };
    for (const Case &c : cases) {
        QByteArray bytes = c.bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::ReadOnly);
        TAddressLists addresses;
        THilfsDBLists read;
        const QString error = AuxListFile::read(buf, addresses, read);
        EXPECT_EQ(error.isEmpty(), c.readable) << c.what;
        if (!c.readable) {
            // Exceeded limits give the same damaged-file message as corrupt bytes.
            EXPECT_EQ(error, AuxListMessages::damagedListFile()) << c.what;
        }
    }

    // What could not be read back is not written either; the old file stays.
    TempDataFolder folder;
    putFile(AuxListFile::standardPath(), sampleFile());
    TAddressLists addresses;
    THilfsDBLists tooMany;
    tooMany.AddMissingDefaults();
    // 65536 entries in one list exceed what the file can hold, so saveFile must refuse before
    // touching the existing file.
    for (int i = 0; i < 65536; ++i)
        tooMany.GetList(hdbFarben)->AddNew();
    EXPECT_EQ(AuxListFile::saveFile(AuxListFile::standardPath(), addresses, tooMany),
              QStringLiteral("Die Hilfsdatenbanken enthalten mehr Einträge, als die Datei aufnehmen kann"));
    EXPECT_EQ(readAll(AuxListFile::standardPath()), sampleFile());
}

TEST(ListFile, FailedWriteIsReported)
{
    TAddressLists addresses;
    addresses.AddMissingDefaults();
    THilfsDBLists lists;
    lists.AddMissingDefaults();
    // The default lists total 598 bytes in defaultFile(), 44 of them in the address half, and
    // every limit here lies below that total.
    for (qint64 limit : {0, 10, 100, 400}) {
        FailingDevice device(limit);
        device.open(QIODevice::WriteOnly);
        EXPECT_FALSE(AuxListFile::write(device, addresses, lists)) << limit;
    }
}

TEST(ListFile, SaveCreatesTheMissingDataFolder)
{
    TempDataFolder folder;
    const QString deep = folder.filePath(QStringLiteral("neu/Norvanta/Karvelo/"));
    // The data folder now lies three missing levels deep, and standardPath() follows it.
    AppPaths::setDataFolder(deep);
    TAddressLists addresses;
    THilfsDBLists lists;
    EXPECT_EQ(AuxListFile::saveFile(AuxListFile::standardPath(), addresses, lists), QString());
    EXPECT_TRUE(QFileInfo::exists(deep + QStringLiteral("Hilfsdatenbanken.hdb")));
}

TEST(ListFile, FailedSaveLeavesThePreviousFile)
{
    TempDataFolder folder;
    const QString path = AuxListFile::standardPath();
    putFile(path, sampleFile());
    TAddressLists addresses;
    THilfsDBLists lists;
    lists.AddMissingDefaults();

    // Where the folder cannot be created, nothing is written at all.
    putFile(folder.filePath(QStringLiteral("eine Datei")), "x");
    EXPECT_FALSE(AuxListFile::saveFile(folder.filePath(QStringLiteral("eine Datei/Hilfsdatenbanken.hdb")),
                                       addresses, lists).isEmpty());

    // A read-only data folder: the save fails and the old file stays whole.
    const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    // Others keep read and enter rights on the temporary folder, while the data folder loses all
    // write bits.
    QFile::setPermissions(folder.path(), all);
    QFile::setPermissions(folder.dataFolder(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // The save runs without root rights, since root could write despite the permissions. The
    // lambda returns 1 only if the save reports success.
    const int saveFailed = runWithoutRootRights([&] {
        return AuxListFile::saveFile(path, addresses, lists).isEmpty() ? 1 : 0;
    });
    // Write rights are restored before the checks, so the temporary folder can be removed
    // afterwards.
    QFile::setPermissions(folder.dataFolder(), all);
    EXPECT_EQ(saveFailed, 0);
    // The failed save leaves the previous file unchanged, byte for byte.
    EXPECT_EQ(readAll(path), sampleFile());
}
