/*
 * Tests reading and writing collection data files against images built by Golden, and the load and
 * save paths around them with their messages, backups and file-system cases. The fixture resets
 * the shared collection before and after each test. It feeds ReadDataFile and WriteDataFile
 * through in-memory QBuffers and a FakeDataFileHost, and the tests inspect the host's recorded
 * state, calls, messages and progress values. A read replaces the collection and the host's view
 * state, and a write serialises whatever both hold at that moment. Many tests therefore read an
 * image and compare the next write with it.
 */
#include "BackupFileName.h"
#include "CollectionState.h"
#include "DataFile.h"
#include "DataFileCommands.h"
#include "DataFileGolden.h"
#include "FailingDevice.h"
#include "FakeDataFileHost.h"
#include "FileBytes.h"
#include "FilePassword.h"
#include "ReadableFile.h"
#include "RealisticArticles.h"
#include "SafeFileWriter.h"
#include "SmallFileSystem.h"
#include "TempDataFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Passes writes on to a device until a byte limit, then fails, as a disk
// that runs full would.
class LimitedDevice : public QIODevice
{
public:
    // The device opens itself write-only at construction, so callers can write at once; any read
    // returns -1.
    LimitedDevice(QIODevice &target, qint64 limit) : m_target(target), m_limit(limit) { open(WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        // A write that would cross the limit fails as a whole instead of writing part of it. With
        // limit 10 and 8 bytes already written, a 4-byte write returns -1 and nothing reaches the
        // target.
        if (m_written + size > m_limit) {
            setErrorString(QStringLiteral("voll"));
            return -1;
        }
        m_written += size;
        // The target's own result is returned, so a target that fails is reported as well.
        return m_target.write(data, size);
    }

private:
    QIODevice &m_target;
    qint64 m_limit;
    qint64 m_written = 0;
};

class DataFileTest : public ::testing::Test
{
protected:
    // collection() is shared across tests, so resetting at both ends keeps one test's records and
    // categories out of the next.
    void SetUp() override { resetCollection(); }
    void TearDown() override { resetCollection(); }

    DataFileReadResult read(const QByteArray &bytes)
    {
        QBuffer buf;
        buf.setData(bytes);
        buf.open(QIODevice::ReadOnly);
        // The buffer lives only for this call; the result carries the status and whether the file
        // was a template.
        return ReadDataFile(buf, host);
    }
    QByteArray write()
    {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        // A failed write is recorded as a test failure, but the bytes written so far are still
        // returned for comparison.
        EXPECT_TRUE(WriteDataFile(buf, host));
        return buf.data();
    }
    static std::vector<PDaten> records()
    {
        std::vector<PDaten> list;
        // Walks the full chain through GetNext rather than the view chain, so the list follows
        // chain order.
        for (PDaten p = collection().RecordListHead; p; p = p->GetNext())
            list.push_back(p);
        return list;
    }

    FakeDataFileHost host;
};

TEST_F(DataFileTest, ReadsTheCurrentFormatFieldByField)
{
    // The 'D' magic marks a data file; the starter-template test below shows that 'V' is read as a
    // template.
    const DataFileReadResult result = read(Golden::file("VitrasamD120", 120));
    ASSERT_EQ(result.status, DataFileReadStatus::Loaded);
    EXPECT_FALSE(result.isTemplate);

    const CollectionState &c = collection();
    EXPECT_EQ(c.FileVersion, 120);
    EXPECT_EQ(c.Currency, "EUR");
    EXPECT_EQ(c.QueryMode, 2);
    EXPECT_EQ(c.PasswordKind, 0);
    ASSERT_EQ(c.Categories.size(), 2u);
    EXPECT_EQ(c.Categories[0]->Name, "PKW");
    // The image stores cells with field 4 before field 3, and the reader reverses them into field
    // order.
    EXPECT_EQ(c.Categories[0]->Spalten, (ColumnLayout{TZelle{3, 80, 1}, TZelle{4, 40, 0}}));
    // Category 1 was written with switch word 1 set to 0xBFFF, which turns KPreis off; category 2
    // keeps 0xFFFF, so KPreis stays on.
    EXPECT_FALSE(c.Categories[0]->Switch(u"KPreis"));
    EXPECT_TRUE(c.Categories[1]->Switch(u"KPreis"));
    EXPECT_EQ(c.Categories[1]->Zusatzname[0], "Zusatz A");

    // The stored view -1 reads back as ViewAllArticles.
    EXPECT_EQ(host.state.CurrentCategory, ViewAllArticles);
    EXPECT_EQ(host.state.DefaultLayout, (ColumnLayout{TZelle{0, 30, 2}, TZelle{3, 63, 1}}));
    EXPECT_EQ(host.state.LayoutQuestionAnswered, 1);
    // The three sort codes follow the view and the layout-question byte in the body, in this
    // order.
    EXPECT_EQ(host.state.SortCodes, (std::array<qint32, 3>{4, -2, 65535}));
    EXPECT_EQ(host.state.StandardSort, 0);
    // The highest inventory number is taken from the records' inventory fields, "7" and "3" here,
    // so it is 7.
    EXPECT_EQ(host.state.HighestInventoryNumber, 7);

    const auto list = records();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(c.RecordCount(), 2);
    EXPECT_EQ(c.FirstRecord, c.RecordListHead);
    EXPECT_EQ(list[0]->GetNextInView(), list[1]);
    EXPECT_EQ(list[0]->Beschreibung(), "K\xE4" "fer Cabrio");
    EXPECT_EQ(list[0]->Inventarnr(), "7");
    EXPECT_EQ(list[0]->Reserve(), "r");
    EXPECT_DOUBLE_EQ(list[0]->Preis, 19.95);
    // The first record's flags word 0x8003 turns into these two field values.
    EXPECT_EQ(list[0]->ZMotorisiert, 1);
    EXPECT_EQ(list[0]->OVP, 1);
    EXPECT_EQ(list[0]->ZZusatz(0), "z1");
    EXPECT_EQ(list[1]->Kategorie, 2);
    EXPECT_EQ(list[1]->Inventarnr(), "3");
    ASSERT_NE(list[0]->Text(), nullptr);
    // The notes after the final end marker belong to the records in list order: the first record
    // gets the two-line note and the second an empty one.
    EXPECT_EQ(list[0]->Text()->Text, "Notiz eins\r\nZeile zwei");
    EXPECT_EQ(list[0]->Text()->Owner, list[0]);
    ASSERT_NE(list[1]->Text(), nullptr);
    EXPECT_EQ(list[1]->Text()->Text, "");

    // These are exact numbers for two categories and two records, so any change in the progress
    // steps shows: the maximum is 7 and the value reached is 6.
    EXPECT_EQ(host.progressMax, 2 * 2 + 3);
    EXPECT_EQ(host.progress, 1 + 1 + 2 + 2);
}

TEST_F(DataFileTest, CurrentFormatWritesBackByteForByte)
{
    // Both the data magic and the template magic load, and either one is saved as a data file.
    for (const char *magic : {"VitrasamD120", "VitrasamV120"}) {
        resetCollection();
        const QByteArray golden = Golden::file(magic, 120);
        ASSERT_EQ(read(golden).status, DataFileReadStatus::Loaded);
        // A template is written as a data file.
        EXPECT_EQ(write(), Golden::file("VitrasamD120", 120)) << magic;
    }
}

TEST_F(DataFileTest, OlderFormatStaysOlderAndNumbersItsRecords)
{
    // Format 100 has the reserve field but neither stored inventory numbers nor switch word 7.
    const QByteArray golden = Golden::file("VitrasamD100", 100);
    ASSERT_EQ(read(golden).status, DataFileReadStatus::Loaded);
    EXPECT_EQ(collection().FileVersion, 100);
    const auto list = records();
    ASSERT_EQ(list.size(), 2u);
    // With no stored inventory numbers, the records are numbered 1 and 2 in file order, and the
    // highest number becomes 2.
    EXPECT_EQ(list[0]->Inventarnr(), "1");
    EXPECT_EQ(list[1]->Inventarnr(), "2");
    EXPECT_EQ(list[0]->Reserve(), "r");
    EXPECT_EQ(host.state.HighestInventoryNumber, 2);
    // Word 7 is not in the file: switches 0, 14 and 15 keep their defaults.
    EXPECT_TRUE(collection().Categories[0]->Switch(FieldSwitch::KModell));
    // The numbers the reader gave are not part of format 100.
    EXPECT_EQ(write(), golden);
}

TEST_F(DataFileTest, OldestFormatRenamesHousesAndSkipsNewerFields)
{
    // Format 90 uses the magic Vitrasam_100 and stores category 2 as "Häuser", which the reader
    // renames to "Gebäude" with the short name "Geb".
    ASSERT_EQ(read(Golden::file("Vitrasam_100", 90)).status, DataFileReadStatus::Loaded);
    EXPECT_EQ(collection().FileVersion, 90);
    ASSERT_EQ(collection().Categories.size(), 2u);
    EXPECT_EQ(collection().Categories[1]->Name, QByteArray("Geb\xE4ude"));
    EXPECT_EQ(collection().Categories[1]->Kurzname, "Geb");
    EXPECT_EQ(collection().Categories[0]->Name, "PKW");
    EXPECT_TRUE(collection().Categories[0]->Switch(FieldSwitch::KBausatz));
    const auto list = records();
    ASSERT_EQ(list.size(), 2u);
    // Format 90 has no reserve field, so the reserve reads as empty although the image's record
    // carries "r".
    EXPECT_EQ(list[0]->Reserve(), "");
    EXPECT_EQ(list[0]->Beschreibung(), "K\xE4" "fer Cabrio");
    EXPECT_EQ(list[1]->Inventarnr(), "2");
    // Saved in the older format, a format-90 collection becomes format 100.
    EXPECT_EQ(write().left(12), "VitrasamD100");
}

TEST_F(DataFileTest, ProtectedFileOpensWithItsPasswordOnly)
{
    // In the newer protection form, 0xFFFF follows the magic and then the check copy, and every
    // string after it is scrambled with key 192.
    const QByteArray golden = Golden::protectedFile(false);
    host.passwordTyped = "ab";
    ASSERT_EQ(read(golden).status, DataFileReadStatus::Loaded);
    // Only the older protection form offers opening the file write-protected.
    EXPECT_FALSE(host.offeredWriteProtected);
    EXPECT_EQ(collection().PasswordKind, 0xFFFF);
    EXPECT_EQ(collection().FilePassword, "ab");
    EXPECT_EQ(collection().ScrambleKey(), 192);
    EXPECT_TRUE(host.passwordMark);
    EXPECT_EQ(records().at(0)->Beschreibung(), "K\xE4" "fer Cabrio");
    EXPECT_EQ(write(), golden);

    // Three refusals: a wrong password confirmed with Ok, and the right password answered with
    // Cancel or WriteProtected. Each must leave the collection empty and unprotected.
    for (auto [typed, answer] : {std::pair{QByteArray("aB"), PasswordResult::Ok},
                                 std::pair{QByteArray("ab"), PasswordResult::Cancel},
                                 std::pair{QByteArray("ab"), PasswordResult::WriteProtected}}) {
        resetCollection();
        host.passwordTyped = typed;
        host.passwordResult = answer;
        EXPECT_EQ(read(golden).status, DataFileReadStatus::PasswordRefused) << typed.constData() << answer;
        EXPECT_EQ(collection().RecordCount(), 0);
        EXPECT_TRUE(collection().Categories.empty());
        EXPECT_EQ(collection().PasswordKind, 0);
    }
}

TEST_F(DataFileTest, OlderPasswordFormIsWrittenInTheCurrentForm)
{
    host.passwordTyped = "ab";
    // The older form stores 255, a check length of 2 and the key 192. Read with the right
    // password, it offers write protection and is written back in the newer form.
    ASSERT_EQ(read(Golden::protectedFile(true)).status, DataFileReadStatus::Loaded);
    EXPECT_TRUE(host.offeredWriteProtected);
    EXPECT_EQ(collection().PasswordKind, 0xFFFF);
    EXPECT_EQ(write(), Golden::protectedFile(false));

    resetCollection();
    // For the older form, choosing write protection also ends in PasswordRefused.
    host.passwordResult = PasswordResult::WriteProtected;
    EXPECT_EQ(read(Golden::protectedFile(true)).status, DataFileReadStatus::PasswordRefused);
}

TEST_F(DataFileTest, PasswordSetAfterLoadingScramblesTheNextSave)
{
    ASSERT_EQ(read(Golden::file("VitrasamD120", 120)).status, DataFileReadStatus::Loaded);
    // Setting "ab" after loading makes the next write match the protected image, key 192 included;
    // clearing the password returns to the plain image.
    SetFilePassword("ab", &host);
    EXPECT_EQ(write(), Golden::protectedFile(false));
    SetFilePassword("", &host);
    EXPECT_FALSE(host.passwordMark);
    EXPECT_EQ(write(), Golden::file("VitrasamD120", 120));

    // An unprotected file read after a protected one has no password.
    SetFilePassword("ab", &host);
    // The read replaces the password state set just before, so a plain file does not inherit it.
    ASSERT_EQ(read(Golden::file("VitrasamD120", 120)).status, DataFileReadStatus::Loaded);
    EXPECT_EQ(collection().FilePassword, "");
    EXPECT_EQ(collection().PasswordKind, 0);
    EXPECT_FALSE(host.passwordMark);
}

TEST_F(DataFileTest, ProtectedCollectionKeepsYDiaeresisInEveryText)
{
    ASSERT_EQ(read(Golden::file("VitrasamD120", 120)).status, DataFileReadStatus::Loaded);
    PDaten first = records().front();
    // "ÿ" at the ends and in between, where encoding adds and where it subtracts.
    first->SetBeschreibung("\xFF" "Citro\xEBn \xFF" "\xFF");
    first->EnsureText().Text = "Notiz \xFF";
    collection().Categories.front()->Name = "Kategorie \xFF";
    SetFilePassword("ab", &host);
    // The protected image is read back with the password and written again. The second write must
    // equal the first, so any 0xFF byte lost in a note, description or category name shows.
    const QByteArray protectedImage = write();

    resetCollection();
    host.passwordTyped = "ab";
    ASSERT_EQ(read(protectedImage).status, DataFileReadStatus::Loaded);
    EXPECT_EQ(records().front()->Beschreibung(), QByteArray("\xFF" "Citro\xEBn \xFF" "\xFF"));
    EXPECT_EQ(records().front()->EnsureText().Text, QByteArray("Notiz \xFF"));
    EXPECT_EQ(collection().Categories.front()->Name, QByteArray("Kategorie \xFF"));
    EXPECT_EQ(write(), protectedImage);
}

TEST_F(DataFileTest, UnknownMagicIsNoDataFile)
{
    QByteArray bytes = Golden::file("VitrasamD120", 120);
    // Byte 8 is the 'D' of the twelve-byte magic, so changing it leaves an unknown magic; the
    // five-byte input is shorter than any magic.
    bytes[8] = 'X';
    EXPECT_EQ(read(bytes).status, DataFileReadStatus::NotADataFile);
    EXPECT_EQ(read("Vitra").status, DataFileReadStatus::NotADataFile);
    // Neither input gets far enough to ask for a password.
    EXPECT_EQ(host.passwordPrompts, 0);
}

TEST_F(DataFileTest, StoredQuestionMarkCurrencyBecomesTheSystemSymbol)
{
    ByteBuilder b;
    b.ascii("VitrasamD120").u16(0);
    // A stored "?" becomes byte 0x80, the euro sign in the code page according to the codec test.
    // A longer currency is cut to four bytes, so "EURO-Zone" becomes "EURO".
    Golden::body(b, 120, "?");
    ASSERT_EQ(read(b.bytes()).status, DataFileReadStatus::Loaded);
    EXPECT_EQ(collection().Currency, QByteArray("\x80"));

    ByteBuilder longer;
    longer.ascii("VitrasamD120").u16(0);
    Golden::body(longer, 120, "EURO-Zone");
    resetCollection();
    ASSERT_EQ(read(longer.bytes()).status, DataFileReadStatus::Loaded);
    EXPECT_EQ(collection().Currency, "EURO");
}

TEST_F(DataFileTest, NegativeViewMeansAllArticlesAndIsWrittenAsMinusOne)
{
    // Every negative view, down to the smallest qint32, reads as all articles, and the write after
    // the loop stores -1 as the image does.
    for (qint32 stored : {-1, -5, std::numeric_limits<qint32>::min()}) {
        resetCollection();
        ByteBuilder b;
        b.ascii("VitrasamD120").u16(0);
        Golden::body(b, 120, "EUR", stored);
        ASSERT_EQ(read(b.bytes()).status, DataFileReadStatus::Loaded);
        EXPECT_EQ(host.state.CurrentCategory, ViewAllArticles);
    }
    EXPECT_EQ(write(), Golden::file("VitrasamD120", 120));

    // A positive view is stored as it is and reads back unchanged.
    host.state.CurrentCategory = 2;
    const QByteArray second = write();
    ASSERT_EQ(read(second).status, DataFileReadStatus::Loaded);
    EXPECT_EQ(host.state.CurrentCategory, 2);
}

TEST_F(DataFileTest, CollectionWithoutRecordsEndsWithTheEndMarker)
{
    collection().Categories.push_back(std::make_unique<TKategorie>());
    host.state.SortCodes = {65535, 65535, 65535};
    host.state.CurrentCategory = 1;
    const QByteArray bytes = write();
    // With no records, the file ends with the three int32 sort codes and the 0xFFFF end marker, 14
    // bytes in all.
    EXPECT_EQ(bytes.right(2 + 12), ByteBuilder().i32(65535).i32(65535).i32(65535).u16(0xFFFF).bytes());
    // Offset 25 follows the 12-byte magic, the 2-byte password word, 7 bytes of counted currency
    // text and one int32, so bytes 25 to 28 hold the record count.
    EXPECT_EQ(bytes.mid(12 + 2 + 7 + 4, 4), ByteBuilder().i32(0).bytes());  // record count

    resetCollection();
    host.state = DataFileViewState();
    ASSERT_EQ(read(bytes).status, DataFileReadStatus::Loaded);
    EXPECT_EQ(collection().RecordCount(), 0);
    EXPECT_EQ(collection().FirstRecord, nullptr);
    // Sort codes that are all 65535 read back as StandardSort 1, whereas the image's codes 4, -2,
    // 65535 gave 0.
    EXPECT_EQ(host.state.StandardSort, 1);
}

TEST_F(DataFileTest, CollectionWithoutCategoriesReadsBack)
{
    // A round trip with no categories keeps the view, including 0 and 3, which name no category.
    for (qint32 view : {ViewAllArticles, 0, 3}) {
        resetCollection();
        host.state.CurrentCategory = view;
        auto record = std::make_unique<TDaten>();
        record->SetBeschreibung("ohne");
        collection().AppendRecord(std::move(record));
        const QByteArray bytes = write();
        resetCollection();
        ASSERT_EQ(read(bytes).status, DataFileReadStatus::Loaded) << view;
        EXPECT_TRUE(collection().Categories.empty());
        ASSERT_EQ(collection().RecordCount(), 1);
        EXPECT_EQ(collection().RecordListHead->Beschreibung(), "ohne");
        EXPECT_EQ(host.state.CurrentCategory, view);
    }
}

TEST_F(DataFileTest, CategoryWithoutColumnsIsNotMistakenForNoCategories)
{
    for (qint32 view : {ViewAllArticles, 1}) {
        resetCollection();
        host.state.CurrentCategory = view;
        auto category = std::make_unique<TKategorie>();
        // An empty column layout must not be taken for the no-categories case, so the reader must
        // still find both categories and the name "Leer".
        category->Spalten.clear();
        category->Name = "Leer";
        collection().Categories.push_back(std::move(category));
        collection().Categories.push_back(std::make_unique<TKategorie>());
        const QByteArray bytes = write();
        resetCollection();
        ASSERT_EQ(read(bytes).status, DataFileReadStatus::Loaded) << view;
        ASSERT_EQ(collection().Categories.size(), 2u);
        EXPECT_EQ(collection().Categories[0]->Name, "Leer");
        EXPECT_TRUE(collection().Categories[0]->Spalten.isEmpty());
    }
}

TEST_F(DataFileTest, AnyMarkerButNextEndsTheCategoryList)
{
    for (const auto &[magic, format] : {std::pair{"VitrasamD120", 120}, std::pair{"VitrasamD100", 100}}) {
        const QByteArray golden = Golden::file(magic, format);
        // The end marker behind the last category, then the view, the
        // layout-question flag and the first sort code.
        const qsizetype endAt = golden.indexOf(ByteBuilder().u16(0xFFFF).i32(-1).u8(1).i32(4).bytes());
        ASSERT_GT(endAt, 0);
        // At the end of the category list, any word other than the 0x0000 next marker stops it.
        // The three values here behave like 0xFFFF, and the records and notes after them still
        // load.
        for (const quint16 marker : {quint16(0xFEFF), quint16(0x0001), quint16(0x8000)}) {
            resetCollection();
            QByteArray bytes = golden;
            bytes.replace(endAt, 2, ByteBuilder().u16(marker).bytes());
            ASSERT_EQ(read(bytes).status, DataFileReadStatus::Loaded) << magic << " " << marker;
            ASSERT_EQ(collection().Categories.size(), 2u);
            EXPECT_EQ(collection().Categories[1]->Name, "LKW");
            const auto list = records();
            ASSERT_EQ(list.size(), 2u);
            EXPECT_EQ(list[1]->Beschreibung(), "Sattelzug");
            ASSERT_NE(list[0]->Text(), nullptr);
            EXPECT_EQ(list[0]->Text()->Text, "Notiz eins\r\nZeile zwei");
            // Saved again, the list ends with the end marker as always.
            EXPECT_EQ(write(), golden) << magic << " " << marker;
        }
    }
}

TEST_F(DataFileTest, TruncatedFilesAreRejectedAndLeaveNothingBehind)
{
    const QByteArray golden = Golden::file("VitrasamD120", 120);
    const QByteArray secured = Golden::protectedFile(false);
    host.passwordTyped = "ab";
    for (const QByteArray &full : {golden, secured}) {
        // Every prefix of the plain and the protected image is tried, from empty up to one byte
        // short.
        for (qsizetype cut = 0; cut < full.size(); ++cut) {
            resetCollection();
            // The unusual FileVersion 250 shows that a failed read leaves the version, like the
            // key and the lists, as it was.
            collection().FileVersion = 250;
            const DataFileReadStatus status = read(full.left(cut)).status;
            ASSERT_NE(status, DataFileReadStatus::Loaded) << cut;
            EXPECT_EQ(collection().RecordCount(), 0) << cut;
            EXPECT_TRUE(collection().Categories.empty()) << cut;
            EXPECT_EQ(collection().FileVersion, 250) << cut;
            EXPECT_EQ(collection().ScrambleKey(), 0) << cut;
        }
    }
}

TEST_F(DataFileTest, AbsurdCountsAreRejectedWithoutAllocating)
{
    const QByteArray golden = Golden::file("VitrasamD120", 120);
    // Offset 33 comes after the magic (12), the password word (2), the currency (7) and three
    // int32 fields, one of them present only in format 120. There the default layout's cell count
    // starts.
    const qsizetype layoutAt = 12 + 2 + 7 + 4 + 4 + 4;
    // Two 12-byte cells follow, so the first category starts at 61 with its own cell count.
    const qsizetype firstCategoryAt = layoutAt + 4 + 24;
    // The stored text "Notiz eins\r\nZeile zwei" is 22 bytes, so its count sits before those 22
    // bytes and before the 4-byte empty second note at the end.
    const qsizetype noteAt = golden.size() - 4 - (4 + 22);
    struct Damage { qsizetype at; qint32 value; } cases[] = {
        {layoutAt, 0x7FFFFFFF},        // default layout cells
        {layoutAt, -7},
        {firstCategoryAt, 0x10000000}, // category cells
        {firstCategoryAt + 4 + 24 + 4, 0x7FFFFF00},  // category name length
        {noteAt, 0x7FFFFFFF},          // first note length
        {noteAt, -1},
    };
    for (const Damage &d : cases) {
        resetCollection();
        QByteArray bytes = golden;
        bytes.replace(d.at, 4, ByteBuilder().i32(d.value).bytes());
        EXPECT_EQ(read(bytes).status, DataFileReadStatus::Damaged) << d.at << " " << d.value;
        EXPECT_EQ(collection().RecordCount(), 0);
    }

    // A marker that is neither "next" nor "end" is damage too.
    QByteArray badMarker = golden;
    // The sort code 65535 is the last field before the record list, so the 0x0000 marker
    // announcing the first record lies 4 bytes past it; setting that marker to 7 must be damage.
    const qsizetype markerAt = golden.indexOf(ByteBuilder().i32(65535).bytes(), firstCategoryAt) + 4;
    ASSERT_EQ(badMarker.mid(markerAt, 2), QByteArray(2, '\0'));
    badMarker[markerAt] = 7;
    resetCollection();
    EXPECT_EQ(read(badMarker).status, DataFileReadStatus::Damaged);

    // The stored record count only feeds the progress display.
    QByteArray hugeCount = golden;
    // This is the same offset 25 as in the empty-collection test.
    hugeCount.replace(12 + 2 + 7 + 4, 4, ByteBuilder().i32(0x7FFFFFFF).bytes());
    resetCollection();
    EXPECT_EQ(read(hugeCount).status, DataFileReadStatus::Loaded);
    EXPECT_GT(host.progressMax, 0);

    // A password check copy longer than the file.
    resetCollection();
    host.passwordTyped = "ab";
    // An older-form header whose check-copy length is 0x7FFFFFFF, in an image that is only 22
    // bytes long.
    EXPECT_EQ(read(ByteBuilder().ascii("VitrasamD120").u16(255).i32(0x7FFFFFFF).i32(1).bytes()).status,
              DataFileReadStatus::Damaged);
}

TEST_F(DataFileTest, WriterReportsEveryFailedByte)
{
    ASSERT_EQ(read(Golden::file("VitrasamD120", 120)).status, DataFileReadStatus::Loaded);
    const qsizetype size = Golden::file("VitrasamD120", 120).size();
    // Every limit below the file size must make WriteDataFile return false, and a limit equal to
    // the size must succeed, so no failed write goes unnoticed.
    for (qint64 limit = 0; limit < size; ++limit) {
        FailingDevice device(limit);
        device.open(QIODevice::WriteOnly);
        EXPECT_FALSE(WriteDataFile(device, host)) << limit;
    }
    FailingDevice enough(size);
    enough.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WriteDataFile(enough, host));
}

TEST_F(DataFileTest, FailedSaveLeavesFileAndBackupUntouched)
{
    TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("daten.kvd"));
    const QString backup = folder.filePath(QStringLiteral("daten.~vd"));
    const QByteArray oldFile = Golden::file("VitrasamD100", 100);
    const QByteArray oldBackup = "previous backup";
    putFile(path, oldFile);
    putFile(backup, oldBackup);

    ASSERT_EQ(read(Golden::file("VitrasamD120", 120)).status, DataFileReadStatus::Loaded);
    const qsizetype size = Golden::file("VitrasamD120", 120).size();
    // Every seventh limit is tried against a real file.
    for (qint64 limit = 0; limit < size; limit += 7) {
        // The callback runs inside SafeFileWriter, and its false result must leave both the file
        // and the backup exactly as they were.
        const bool ok = SafeFileWriter::write(path, BackupFileName(path), [&](QIODevice &out) {
            LimitedDevice limited(out, limit);
            return WriteDataFile(limited, host);
        }).written;
        ASSERT_FALSE(ok) << limit;
        ASSERT_EQ(fileBytes(path), oldFile) << limit;
        ASSERT_EQ(fileBytes(backup), oldBackup) << limit;
    }
    // Only the file and its backup remain, so the failed attempts leave no temporary files behind,
    // hidden ones included.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    ASSERT_TRUE(SafeFileWriter::write(path, BackupFileName(path),
                                      [&](QIODevice &out) { return WriteDataFile(out, host); }).written);
    EXPECT_EQ(fileBytes(path), Golden::file("VitrasamD120", 120));
    // After a successful save, the old file becomes the backup and replaces the previous one.
    EXPECT_EQ(fileBytes(backup), oldFile);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(DataFileTest, SaveAsksBeforeWritingAnOlderFormat)
{
    TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("daten.kvd"));
    const QByteArray golden = Golden::file("VitrasamD100", 100);
    putFile(path, golden);
    host.state.FilePath = path;
    ASSERT_EQ(LoadDataFile(host, path), DataFileReadStatus::Loaded);

    // Cancel aborts the save with 1 before any backup is made. No then saves in format 100
    // unchanged, and Yes upgrades the file to 120.
    host.answers = {HostAnswer::Cancel};
    EXPECT_EQ(SaveDataFile(host), 1);
    EXPECT_FALSE(QFile::exists(BackupFileName(path)));
    EXPECT_EQ(host.messages.last(), DataFileTexts::AskCurrentFormat);

    host.calls.clear();
    host.answers = {HostAnswer::No};
    EXPECT_EQ(SaveDataFile(host), 0);
    EXPECT_EQ(fileBytes(path), golden);
    EXPECT_EQ(fileBytes(BackupFileName(path)), golden);
    EXPECT_TRUE(host.calls.contains(QStringLiteral("SetModified(false)")));
    // A save of two categories and two records counts to a maximum of 5 and reaches 5, unlike the
    // read's 7 and 6.
    EXPECT_EQ(host.progressMax, 2 * 2 + 1);
    EXPECT_EQ(host.progress, 1 + 2 + 2);

    host.answers = {HostAnswer::Yes};
    EXPECT_EQ(SaveDataFile(host), 0);
    EXPECT_EQ(collection().FileVersion, 120);
    EXPECT_EQ(fileBytes(path).left(12), "VitrasamD120");
    // The backup holds the file as it was before this save, which is still format 100 after the
    // earlier No.
    EXPECT_EQ(fileBytes(BackupFileName(path)), golden);

    // Now current: no more question.
    host.answers.clear();
    const int asked = host.messages.size();
    EXPECT_EQ(SaveDataFile(host), 0);
    EXPECT_EQ(host.messages.size(), asked);
}

TEST_F(DataFileTest, SaveIntoAMissingFolderFailsAndStaysModified)
{
    TempDataFolder folder;
    host.state.FilePath = folder.filePath(QStringLiteral("fehlt/daten.kvd"));
    collection().FileVersion = 120;
    EXPECT_EQ(SaveDataFile(host), 1);
    // The message starts with SaveFailed, followed by a reason that names the folder.
    EXPECT_TRUE(host.messages.last().startsWith(DataFileTexts::SaveFailed + QStringLiteral("\n\nGrund: Der Ordner")));
    EXPECT_FALSE(host.calls.contains(QStringLiteral("SetModified(false)")));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("SetProgressText()")));
}

TEST_F(DataFileTest, ABackupThatCannotBeMadeIsToldButTheSaveCounts)
{
    TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("daten.kvd"));
    putFile(path, Golden::file("VitrasamD100", 100));
    // A folder that occupies the backup name stops the backup but not the save, and the failure is
    // reported with its reason.
    ASSERT_TRUE(QDir().mkpath(BackupFileName(path) + QStringLiteral("/belegt")));
    host.state.FilePath = path;
    collection().FileVersion = 120;
    EXPECT_EQ(SaveDataFile(host), 0);
    EXPECT_TRUE(host.calls.contains(QStringLiteral("SetModified(false)")));
    EXPECT_EQ(fileBytes(path).left(12), "VitrasamD120");
    ASSERT_FALSE(host.messages.isEmpty());
    EXPECT_TRUE(host.messages.last().startsWith(
        DataFileTexts::BackupFailed.arg(QDir::toNativeSeparators(BackupFileName(path))) + QStringLiteral("\n\nGrund: ")))
        << host.messages.last().toStdString();
}

TEST_F(DataFileTest, FileNamedLikeItsOwnBackupIsSavedWithoutBackup)
{
    TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("a.~vd"));
    putFile(path, "alt");
    host.state.FilePath = path;
    collection().FileVersion = 120;
    // BackupFileName returns the same name for a ".~vd" file, so the save makes no backup and only
    // one file remains.
    EXPECT_EQ(SaveDataFile(host), 0);
    EXPECT_EQ(fileBytes(path).left(12), "VitrasamD120");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(DataFileTest, FirstSaveMakesNoBackupAndLaterSavesKeepThePermissions)
{
    TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("neu.kvd"));
    host.state.FilePath = path;
    collection().FileVersion = 120;
    ASSERT_EQ(SaveDataFile(host), 0);
    EXPECT_EQ(fileBytes(path).left(12), "VitrasamD120");
    // The first save makes no backup because there was no file to copy yet.
    EXPECT_FALSE(QFile::exists(BackupFileName(path)));

    const QFile::Permissions groupRead = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup;
    // Group read is set so the test can check that the save keeps exactly these permissions on the
    // new file.
    ASSERT_TRUE(QFile::setPermissions(path, groupRead));
    ASSERT_EQ(SaveDataFile(host), 0);
    EXPECT_EQ(QFile::permissions(path), groupRead);
    EXPECT_TRUE(QFile::exists(BackupFileName(path)));
}

// A collection opened through a link into another folder, a synced one
// say: the save changes the file there and leaves the link a link.
TEST_F(DataFileTest, SaveWritesThroughALinkAndKeepsTheBackupBesideTheFile)
{
    TempDataFolder folder;
    const QString real = folder.filePath(QStringLiteral("sync/daten.kvd"));
    const QString link = folder.filePath(QStringLiteral("sammlung.kvd"));
    const QByteArray old = Golden::file("VitrasamD100", 100);
    putFile(real, old);
    ASSERT_TRUE(QFile::link(real, link));
    host.state.FilePath = link;
    ASSERT_EQ(LoadDataFile(host, link), DataFileReadStatus::Loaded);
    collection().FileVersion = 120;

    EXPECT_EQ(SaveDataFile(host), 0);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fileBytes(real).left(12), "VitrasamD120");
    EXPECT_EQ(fileBytes(BackupFileName(real)), old);
    // The backup goes beside the real file inside the linked folder, not beside the link.
    EXPECT_FALSE(QFileInfo::exists(BackupFileName(link)));
}

TEST_F(DataFileTest, SaveOfAReadOnlyFileFailsWithTheReasonAndChangesNothing)
{
    TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("daten.kvd"));
    const QByteArray old = Golden::file("VitrasamD100", 100);
    putFile(path, old);
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther));
    const QFile::Permissions readOnly = QFile::permissions(path);
    host.state.FilePath = path;
    collection().FileVersion = 120;

    // On a read-only file the save fails with the permission reason, leaving the permissions, the
    // content and the folder's file list as they were.
    EXPECT_EQ(SaveDataFile(host), 1);
    EXPECT_EQ(host.messages, QStringList{DataFileTexts::SaveFailed + QStringLiteral("\n\nGrund: Keine Berechtigung.")});
    EXPECT_FALSE(host.calls.contains(QStringLiteral("SetModified(false)")));
    EXPECT_EQ(QFile::permissions(path), readOnly);
    EXPECT_EQ(fileBytes(path), old);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("daten.kvd")});
}

// Opened as "Desktop/../Archiv/Meine.kvd" with Desktop a linked folder, the
// collection's pictures lie beside the file the system opened.
TEST_F(DataFileTest, ThePictureFolderLiesBesideTheFileTheSystemOpened)
{
    TempDataFolder folder;
    putFile(folder.filePath(QStringLiteral("data/Archiv/Meine.kvd")), Golden::file("VitrasamD120", 120));
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("data/Archiv/Meine"))));
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("data/desk"))));
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("home/Archiv/Meine"))));
    // home/Desktop links to data/desk, so home/Desktop/.. resolves to data and not to home. The
    // picture folder must be data/Archiv/Meine, although home/Archiv/Meine exists too.
    ASSERT_TRUE(
        QFile::link(folder.filePath(QStringLiteral("data/desk")), folder.filePath(QStringLiteral("home/Desktop"))));
    collection().DataFileName = QStringLiteral("Meine");
    ASSERT_EQ(LoadDataFile(host, folder.filePath(QStringLiteral("home/Desktop/../Archiv/Meine.kvd"))),
              DataFileReadStatus::Loaded);
    EXPECT_EQ(QDir(collection().PictureFolder).canonicalPath(),
              QDir(folder.filePath(QStringLiteral("data/Archiv/Meine"))).canonicalPath());
}

// A collection file with a second name is written into, so both names show
// the saved collection. A write into it that breaks off on a full disk is
// told with the usual message and its reason, and the file keeps what it
// held under both names.
TEST_F(DataFileTest, AFileWithTwoNamesIsSavedIntoAndAFailureIsToldAsUsual)
{
    // A 4 MiB file system; the test is skipped where it cannot be mounted.
    SmallFileSystem disk(4 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason().toStdString();
    RealisticArticles::Fill(collection(), 300);
    const QString path = disk.path() + QStringLiteral("sammlung.kvd");
    const QString other = disk.path() + QStringLiteral("zweitname.kvd");
    putFile(path, "old file");
    // A hard link gives the same file a second name.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    host.state.FilePath = path;

    ASSERT_EQ(SaveDataFile(host), 0);
    const QByteArray saved = fileBytes(path);
    EXPECT_EQ(saved, write());
    EXPECT_EQ(fileBytes(other), saved);
    EXPECT_EQ(fileBytes(BackupFileName(path)), "old file");

    // Room for the new file and a copy of the old one, not for both in the file.
    putFile(path, "old file");
    constexpr qint64 page = 4096;
    // Leaves free space equal to the saved size rounded up to whole 4096-byte pages, plus one
    // page. For example, 10000 bytes round up to 12288, leaving 16384.
    ASSERT_TRUE(disk.fillLeaving((saved.size() + page - 1) / page * page + page));
    host.messages.clear();
    host.calls.clear();
    EXPECT_EQ(SaveDataFile(host), 1);
    const QString reason = QStringLiteral("\n\nGrund: Kein Speicherplatz auf dem Datenträger.");
    EXPECT_EQ(host.messages, QStringList{DataFileTexts::SaveFailed + reason});
    EXPECT_FALSE(host.calls.contains(QStringLiteral("SetModified(false)")));
    EXPECT_EQ(fileBytes(path), "old file");
    EXPECT_EQ(fileBytes(other), "old file");
}

TEST_F(DataFileTest, LoadingUpdatesTheMainWindow)
{
    TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("Meine.kvd"));
    putFile(path, Golden::file("VitrasamD120", 120));
    collection().DataFileName = QStringLiteral("Meine");
    ASSERT_EQ(LoadDataFile(host, path), DataFileReadStatus::Loaded);
    EXPECT_EQ(collection().PictureFolder, QDir(folder.path()).absolutePath() + QStringLiteral("/Meine/"));
    // The exact order of main-window calls after loading; ShowCategory receives 2147483647 for the
    // stored view -1.
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("ClearPreviousPictureFolder"),
                                       QStringLiteral("SetProgressText(Lade Daten. Fertig:)"),
                                       QStringLiteral("ClearCategoryControls"),
                                       QStringLiteral("BuildCategoryControls"),
                                       QStringLiteral("UpdateNumberPartFlags"),
                                       QStringLiteral("FindNewCategories"),
                                       QStringLiteral("EnableDataCommands"),
                                       QStringLiteral("ShowCategory(2147483647)"),
                                       QStringLiteral("SetProgressText()")}));
    EXPECT_TRUE(host.messages.isEmpty());

    // Before the first activation the main window builds its controls itself.
    resetCollection();
    host.calls.clear();
    host.firstActivationDone = false;
    ASSERT_EQ(LoadDataFile(host, path), DataFileReadStatus::Loaded);
    EXPECT_FALSE(host.calls.contains(QStringLiteral("BuildCategoryControls")));
}

TEST_F(DataFileTest, TemplateOpensAsAnUnnamedCollection)
{
    TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("normal.kvv"));
    putFile(path, Golden::file("VitrasamV120", 120));
    host.state.FilePath = path;
    // Loading a template clears both the path and FileNameSet, even when they were set before.
    collection().FileNameSet = 1;
    ASSERT_EQ(LoadDataFile(host, path), DataFileReadStatus::Loaded);
    EXPECT_EQ(host.state.FilePath, QString());
    EXPECT_EQ(collection().FileNameSet, 0);
    EXPECT_EQ(collection().Categories.size(), 2u);
}

TEST_F(DataFileTest, FailedLoadsShowTheirMessageAndForgetTheName)
{
    TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("x.kvd"));
    // One case for each failure kind: foreign bytes, a wrong password, and a file cut at 200
    // bytes, each with its own message.
    struct Case { QByteArray bytes; DataFileReadStatus status; QString message; } cases[] = {
        {"kein Karvelo", DataFileReadStatus::NotADataFile, DataFileTexts::NotADataFile},
        {Golden::protectedFile(false), DataFileReadStatus::PasswordRefused, DataFileTexts::WrongPassword},
        {Golden::file("VitrasamD120", 120).left(200), DataFileReadStatus::Damaged,
         DataFileTexts::DamagedFile.arg(QDir::toNativeSeparators(path))},
    };
    host.passwordTyped = "falsch";
    for (const Case &c : cases) {
        resetCollection();
        putFile(path, c.bytes);
        host.calls.clear();
        host.messages.clear();
        collection().FileNameSet = 1;
        EXPECT_EQ(LoadDataFile(host, path), c.status);
        EXPECT_EQ(host.messages, QStringList{c.message});
        EXPECT_TRUE(host.calls.contains(QStringLiteral("SetFileName()")));
        EXPECT_EQ(collection().FileNameSet, 0);
        // Data commands are disabled for every failure except a file that is not a data file.
        EXPECT_EQ(host.calls.contains(QStringLiteral("DisableDataCommands")),
                  c.status != DataFileReadStatus::NotADataFile);
        EXPECT_EQ(host.calls.last(), QStringLiteral("SetProgressText()"));
    }

    host.messages.clear();
    const QString missing = folder.filePath(QStringLiteral("fehlt.kvd"));
    // A missing file counts as damaged and is reported with the system's reason through
    // CannotOpenFileMessage.
    EXPECT_EQ(LoadDataFile(host, missing), DataFileReadStatus::Damaged);
    EXPECT_EQ(host.messages,
              QStringList{CannotOpenFileMessage(missing, QStringLiteral("Die Datei oder der Ordner existiert nicht"))});
}

TEST(BackupFileNameTest, FollowsTheNamingRule)
{
    // The backup name replaces the extension's first letter with '~' and keeps its next two, so
    // kvd becomes ~vd and jpeg becomes ~pe. A name with no extension, or with a trailing dot, gets
    // "~2" appended, and a dot in a folder name does not count.
    EXPECT_EQ(BackupFileName(QStringLiteral("daten.kvd")), QStringLiteral("daten.~vd"));
    EXPECT_EQ(BackupFileName(QStringLiteral("x.jpeg")), QStringLiteral("x.~pe"));
    EXPECT_EQ(BackupFileName(QStringLiteral("liste")), QStringLiteral("liste~2"));
    EXPECT_EQ(BackupFileName(QStringLiteral("a.~vd")), QStringLiteral("a.~vd"));
    EXPECT_EQ(BackupFileName(QStringLiteral("/home/a.b/liste")), QStringLiteral("/home/a.b/liste~2"));
    EXPECT_EQ(BackupFileName(QStringLiteral("C:\\Daten\\Meine.kvd")), QStringLiteral("C:\\Daten\\Meine.~vd"));
    EXPECT_EQ(BackupFileName(QStringLiteral("punkt.")), QStringLiteral("punkt~2"));
}

TEST(CollectionStateTest, KeepsBothChainsAndOwnsItsRecords)
{
    CollectionState state;
    // AppendRecord links each record into both the full chain (GetNext/GetPrior) and the view
    // chain (GetNextInView/GetPriorInView).
    PDaten a = state.AppendRecord(std::make_unique<TDaten>());
    PDaten b = state.AppendRecord(std::make_unique<TDaten>());
    PDaten c = state.AppendRecord(std::make_unique<TDaten>());
    EXPECT_EQ(state.RecordCount(), 3);
    EXPECT_EQ(state.RecordListHead, a);
    EXPECT_EQ(state.FirstRecord, a);
    EXPECT_EQ(a->GetNext(), b);
    EXPECT_EQ(c->GetPriorInView(), b);

    // Unlinking takes a record out of both chains but keeps it owned, so it can be linked again at
    // the front.
    state.UnlinkRecord(a);
    EXPECT_EQ(state.RecordListHead, b);
    EXPECT_EQ(state.FirstRecord, b);
    EXPECT_EQ(b->GetPrior(), nullptr);
    EXPECT_TRUE(state.Owns(a));
    state.LinkRecordFirst(a);
    EXPECT_EQ(state.RecordListHead, a);
    EXPECT_EQ(a->GetNextInView(), b);

    b->EnsureText().Text = "weg";
    // RemoveRecord drops the record together with its text and relinks both neighbours in both
    // chains.
    state.RemoveRecord(b);
    EXPECT_EQ(state.RecordCount(), 2);
    EXPECT_EQ(a->GetNext(), c);
    EXPECT_EQ(c->GetPriorInView(), a);

    std::unique_ptr<TDaten> taken = state.TakeRecord(c);
    EXPECT_EQ(taken.get(), c);
    EXPECT_EQ(a->GetNext(), nullptr);
    // A second take of the same record gives nullptr because the state no longer owns it.
    EXPECT_EQ(state.TakeRecord(c), nullptr);
    PDaten d = state.PrependRecord(std::move(taken));
    EXPECT_EQ(state.RecordListHead, d);

    state.ClearRecords();
    EXPECT_EQ(state.RecordCount(), 0);
    EXPECT_EQ(state.RecordListHead, nullptr);
    EXPECT_EQ(state.FirstRecord, nullptr);

    state.Categories.push_back(std::make_unique<TKategorie>());
    // With one category, Category(1) finds it while 0 and 2 give nullptr.
    EXPECT_NE(state.Category(1), nullptr);
    EXPECT_EQ(state.Category(2), nullptr);
    EXPECT_EQ(state.Category(0), nullptr);
}

} // namespace

#include "NormalTemplate.h"

namespace {

TEST_F(DataFileTest, StarterTemplateHasOneCategoryPerVehicleKind)
{
    // The built-in starter image carries the template magic and must read as a template.
    const QByteArray bytes = BuildNormalTemplate();
    ASSERT_EQ(bytes.left(12), "VitrasamV120");
    resetCollection();
    const DataFileReadResult result = read(bytes);
    ASSERT_EQ(result.status, DataFileReadStatus::Loaded);
    EXPECT_TRUE(result.isTemplate);
    const auto &categories = collection().Categories;
    ASSERT_EQ(categories.size(), 9u);
    qint32 kinds = 0;
    for (size_t i = 0; i < categories.size(); ++i) {
        const TKategorie &k = *categories[i];
        EXPECT_EQ(k.KatNummer, qint32(i + 1));
        EXPECT_FALSE(k.Kurzname.isEmpty());
        EXPECT_EQ(k.Menueaufnahme, 1);
        EXPECT_EQ(k.Zugriffsbutton, 1);
        // Each category's vehicle-kind bits must not overlap the earlier ones, and together they
        // cover all nine bits, 511.
        EXPECT_EQ(k.Fahrzeugarten & kinds, 0) << k.Name.constData();
        kinds |= k.Fahrzeugarten;
        EXPECT_GE(k.Spalten.size(), 8);
    }
    EXPECT_EQ(kinds, 511);
    EXPECT_EQ(categories[5]->Name, QByteArray("Anh\xE4nger"));
    EXPECT_EQ(categories[5]->Umfang, 3);
    EXPECT_FALSE(categories[0]->Switch(u"KAAchsart"));
    EXPECT_FALSE(categories[5]->Switch(u"KZAchsart"));
    EXPECT_EQ(collection().RecordCount(), 0);
    // The template opens on category 1 with standard sorting and no records.
    EXPECT_EQ(host.state.CurrentCategory, 1);
    EXPECT_EQ(host.state.StandardSort, 1);
}

} // namespace
