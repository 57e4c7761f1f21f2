// The collection file over generated collections as collectors keep them:
// what goes out comes back byte for byte, the fast reader finds what a plain
// reader finds, and a damaged file still hands over what it holds.

#include "ByteBuilder.h"
#include "CollectionState.h"
#include "DataFile.h"
#include "DataFileCommands.h"
#include "FailingDevice.h"
#include "FakeDataFileHost.h"
#include "FileBytes.h"
#include "PlainCollectionReader.h"
#include "RealisticArticles.h"
#include "TempDataFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <system_error>

namespace {

// Serializes the whole collection into memory; a failed write is flagged while the partial bytes
// are still returned.
QByteArray written(DataFileHost &host)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WriteDataFile(out, host));
    return out.data();
}

// Follows the linked list from RecordListHead, so the order is the order of the file.
std::vector<PDaten> loadedRecords()
{
    std::vector<PDaten> list;
    for (PDaten p = collection().RecordListHead; p; p = p->GetNext())
        list.push_back(p);
    return list;
}

// The records and notes as the file holds them after its head, written one
// by one through a device, as the clipboard does.
QByteArray writtenOneByOne(const std::vector<PDaten> &records)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    for (PDaten p : records) {
        p->SaveToStream(out, FileFormat::Current);
        // Each record is followed by a 16-bit marker: MarkerNext while a successor exists,
        // MarkerEnd after the last.
        out.write(ByteBuilder().u16(p->GetNext() ? MarkerNext : MarkerEnd).bytes());
    }
    // All notes follow all records, in the same order.
    for (PDaten p : records)
        p->Text()->SaveToStream(out);
    return bytes;
}

// Where each record of the collection lies in its file: the records follow
// the head, each with its marker, then the notes.
struct Layout
{
    std::vector<qsizetype> recordAt;
    std::vector<qsizetype> recordSize;
    qsizetype notesAt = 0;

    // Works back from the end of the file. Each note takes four bytes plus its text, and each
    // record takes its own size plus a two-byte marker. For example, records of 30 and 40 bytes
    // with notes of 5 and 0 bytes in a 200-byte file give notes 13, notesAt 187, records 74, and
    // starts at 113 and 145. The collection must still be the one just written.
    Layout(qsizetype fileSize, quint16 format)
    {
        qsizetype records = 0;
        qsizetype notes = 0;
        for (PDaten p = collection().RecordListHead; p; p = p->GetNext()) {
            QBuffer one;
            one.open(QIODevice::WriteOnly);
            p->SaveToStream(one, format);
            recordSize.push_back(one.size());
            records += one.size() + 2;
            notes += 4 + p->EnsureText().Text.size();
        }
        notesAt = fileSize - notes;
        qsizetype at = notesAt - records;
        for (qsizetype size : recordSize) {
            recordAt.push_back(at);
            at += size + 2;
        }
    }
    // Offset of the two-byte marker that follows the given record.
    qsizetype markerAfter(size_t record) const { return recordAt[record] + recordSize[record]; }
};

class RealisticDataFileTest : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        resetCollection();
        // The parameter is the file password: empty for a plain file, "Modell" for a protected
        // one.
        host.passwordTyped = GetParam();
    }
    void TearDown() override { resetCollection(); }

    QByteArray password() const { return GetParam(); }
    QByteArray generated(int articles)
    {
        RealisticArticles::Fill(collection(), articles, 7, password());
        return written(host);
    }
    DataFileReadResult read(const QByteArray &bytes)
    {
        // Empties the collection first, so only the file's content is present afterwards. The
        // callback records the counts it was offered and answers with host.yesNoAnswer.
        resetCollection();
        return ReadDataFile(bytes, host, [this](int read, int held) {
            offered = {read, held};
            return host.yesNoAnswer;
        });
    }

    FakeDataFileHost host;
    // {-1, -1} means the damage callback was never called.
    std::pair<int, int> offered{-1, -1};
};

} // namespace

INSTANTIATE_TEST_SUITE_P(PlainAndProtected, RealisticDataFileTest, ::testing::Values("", "Modell"));

TEST_P(RealisticDataFileTest, SaveLoadSaveIsByteIdenticalAndAgreesWithAPlainReader)
{
    // Several thousand articles: the writer builds ranges of them side by
    // side, and the reader meets articles across its blocks of the file.
    const QByteArray bytes = generated(3000);
    TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("sammlung.kvd"));
    putFile(path, bytes);

    resetCollection();
    ASSERT_EQ(LoadDataFile(host, path), DataFileReadStatus::Loaded);
    // An independent reader serves as the reference. Each loaded article must match it in its
    // field part and note text, and its note must point back to its own article.
    const auto plain = ReadArticlesPlainly(bytes, password());
    const auto loaded = loadedRecords();
    ASSERT_EQ(loaded.size(), plain.size());
    ASSERT_EQ(loaded.size(), 3000u);
    for (size_t i = 0; i < loaded.size(); ++i) {
        ASSERT_TRUE(static_cast<const TDatenFelder &>(*loaded[i]) == *plain[i]) << i;
        ASSERT_EQ(loaded[i]->Text()->Text, plain[i]->Text()->Text) << i;
        ASSERT_EQ(loaded[i]->Text()->Owner, loaded[i]);
    }
    // Saving what was loaded must reproduce the original file exactly.
    EXPECT_EQ(written(host), bytes);

    // The records written one by one give the same bytes as the writer's ranges.
    EXPECT_TRUE(bytes.endsWith(writtenOneByOne(loaded)));
}

TEST_P(RealisticDataFileTest, ArticlesWithLongTextsAndNotesComeOutAsWrittenOneByOne)
{
    // A save holds only a few ranges at a time, so long notes and texts end
    // a range early; one note larger than a whole range stands alone.
    RealisticArticles::Fill(collection(), 3000, 7, password());
    std::vector<PDaten> records = loadedRecords();
    const QByteArray longText(60000, 'T');
    for (size_t i = 100; i < 160; ++i)
        records[i]->SetBeschreibung(longText);
    for (size_t i = 1000; i < 1006; ++i)
        records[i]->EnsureText().Text = QByteArray(700000, char('a' + i % 26));
    // A 5,000,000-byte note on the very last article and an empty note just before it test the end
    // of the run and a note of zero length.
    records[2999]->EnsureText().Text = QByteArray(5000000, 'z');
    records[2998]->EnsureText().Text.clear();

    const QByteArray bytes = written(host);
    EXPECT_TRUE(bytes.endsWith(writtenOneByOne(records)));
    ASSERT_EQ(read(bytes).status, DataFileReadStatus::Loaded);
    // The read replaced the collection, so the record pointers are fetched again.
    records = loadedRecords();
    ASSERT_EQ(records.size(), 3000u);
    EXPECT_EQ(records[130]->Beschreibung().toByteArray(), longText);
    // 1003 % 26 is 15, so this note is 700000 copies of 'p'.
    EXPECT_EQ(records[1003]->Text()->Text, QByteArray(700000, char('a' + 1003 % 26)));
    EXPECT_EQ(records[2999]->Text()->Text.size(), 5000000);
    EXPECT_EQ(written(host), bytes);
}

TEST_P(RealisticDataFileTest, AnExceptionWhileTheRangesAreWrittenIsAFailedSave)
{
    // Thrown on the writing thread while workers build further ranges.
    class ThrowingHost : public FakeDataFileHost
    {
    public:
        void StepProgress() override
        {
            // The 1500th progress step throws while ranges of the 3000 articles are still being
            // written.
            if (++progress == 1500)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        }
    };
    ThrowingHost throwing;
    throwing.passwordTyped = password();
    RealisticArticles::Fill(collection(), 3000, 7, password());
    TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("sammlung.kvd"));
    // An existing file and backup let the test confirm that a failed save touches neither of them.
    putFile(path, "old file");
    putFile(folder.filePath(QStringLiteral("sammlung.~vd")), "old backup");
    throwing.state.FilePath = path;

    EXPECT_EQ(SaveDataFile(throwing), 1);
    // The message is the save failure text followed by the system_error's reason in German.
    EXPECT_EQ(throwing.messages, QStringList{DataFileTexts::SaveFailed
                                             + QStringLiteral("\n\nGrund: Die Ressource ist zur Zeit nicht verfügbar.")});
    // The collection is never marked unchanged after the failed save.
    EXPECT_FALSE(throwing.calls.contains(QStringLiteral("SetModified(false)")));
    EXPECT_EQ(fileBytes(path), "old file");
    EXPECT_EQ(fileBytes(folder.filePath(QStringLiteral("sammlung.~vd"))), "old backup");
    // No hidden ".karvelo-*" file may be left in the folder afterwards.
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral(".karvelo-*")}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_P(RealisticDataFileTest, AWriteThatFailsHalfwayIsReportedWithoutHanging)
{
    const QByteArray bytes = generated(3000);
    // The limits stop the write right at the start, a third of the way in, and one byte before the
    // end; each write must return false and must return at all.
    for (qint64 limit : {qint64(100), bytes.size() / 3, bytes.size() - 1}) {
        FailingDevice device(limit);
        device.open(QIODevice::WriteOnly);
        EXPECT_FALSE(WriteDataFile(device, host)) << limit;
    }
}

TEST_P(RealisticDataFileTest, DamagedFilesOfferTheArticlesReadWhole)
{
    RealisticArticles::Fill(collection(), 40, 7, password());
    loadedRecords().back()->EnsureText().Text = "Letzte Notiz";
    const QByteArray bytes = written(host);
    const Layout layout(bytes.size(), FileFormat::Current);
    // The article count sits after the head's variable-length password and currency, so its offset
    // is computed for each parameter.
    const qsizetype countAt = 12 + 2 + password().size() + 4 + collection().Currency.size() + 4;
    const auto original = ReadArticlesPlainly(bytes, password());
    ASSERT_EQ(original.size(), 40u);

    struct Case
    {
        const char *damage;
        QByteArray bytes;
        int read;
        int held;
        bool notes;  // the notes of the articles read came along
    };
    QByteArray hugeString = bytes;  // the count of article 17's first text
    hugeString.replace(layout.recordAt[17] + 4 + 16, 4, ByteBuilder().i32(0x7FFFFFF0).bytes());
    QByteArray badMarker = bytes;
    badMarker[layout.markerAfter(5)] = 7;
    QByteArray smallCount = bytes.left(layout.recordAt[30] + 50);
    // With the stored count set to 3 while 31 articles were begun, the offered total becomes the
    // 31 begun (30 read plus the cut one).
    smallCount.replace(countAt, 4, ByteBuilder().i32(3).bytes());
    const Case cases[] = {
        {"huge string count", hugeString, 17, 40, false},
        {"cut inside an article", bytes.left(layout.recordAt[30] + 50), 30, 40, false},
        {"bad marker", badMarker, 5, 40, false},
        {"cut one byte short in the last note", bytes.left(bytes.size() - 1), 40, 40, true},
        {"stored count smaller than the articles begun", smallCount, 30, 31, false},
    };
    for (const Case &c : cases) {
        host.yesNoAnswer = true;
        const DataFileReadResult result = read(c.bytes);
        ASSERT_EQ(result.status, DataFileReadStatus::Recovered) << c.damage;
        EXPECT_EQ(offered, std::make_pair(c.read, c.held)) << c.damage;
        EXPECT_EQ(result.articlesRead, c.read) << c.damage;
        EXPECT_EQ(result.articlesHeld, c.held) << c.damage;
        EXPECT_EQ(collection().Categories.size(), size_t(RealisticArticles::CategoryCount)) << c.damage;
        EXPECT_EQ(collection().FilePassword, password()) << c.damage;
        const auto loaded = loadedRecords();
        ASSERT_EQ(loaded.size(), size_t(c.read)) << c.damage;
        ASSERT_EQ(collection().RecordCount(), c.read) << c.damage;
        for (size_t i = 0; i < loaded.size(); ++i) {
            EXPECT_TRUE(static_cast<const TDatenFelder &>(*loaded[i]) == *original[i]) << c.damage << " " << i;
            // Only the last note, which is one byte short, comes back empty.
            const bool lastNoteCut = i + 1 == 40 && c.notes;
            const QByteArray note = c.notes && !lastNoteCut ? original[i]->Text()->Text : QByteArray();
            ASSERT_NE(loaded[i]->Text(), nullptr);
            EXPECT_EQ(loaded[i]->Text()->Text, note) << c.damage << " " << i;
        }

        // Declined, nothing of the file stays.
        resetCollection();
        // The article appended here must survive a declined read: the file leaves no categories,
        // password or version behind.
        collection().AppendRecord(std::make_unique<TDaten>());
        const DataFileReadResult declined = ReadDataFile(c.bytes, host, [](int, int) { return false; });
        EXPECT_EQ(declined.status, DataFileReadStatus::Damaged) << c.damage;
        EXPECT_EQ(declined.articlesRead, c.read) << c.damage;
        EXPECT_EQ(collection().RecordCount(), 1) << c.damage;
        EXPECT_TRUE(collection().Categories.empty()) << c.damage;
        EXPECT_EQ(collection().FileVersion, FileFormat::CreatedNew) << c.damage;
        EXPECT_TRUE(collection().FilePassword.isEmpty()) << c.damage;
    }

    // Damage before the first article leaves nothing to offer.
    offered = {-1, -1};
    host.yesNoAnswer = true;
    // A cut three bytes before the first article must fail without ever calling the callback.
    EXPECT_EQ(read(bytes.left(layout.recordAt[0] - 3)).status, DataFileReadStatus::Damaged);
    EXPECT_EQ(offered, std::make_pair(-1, -1));
}

TEST_P(RealisticDataFileTest, OpeningADamagedFileAsksAndOpensWhatItHoldsUnnamedAndChanged)
{
    const QByteArray bytes = generated(40);
    const Layout layout(bytes.size(), FileFormat::Current);
    // Nine bytes into article 12 means articles 0 to 11 are whole, so 12 of 40 are offered.
    const QByteArray damaged = bytes.left(layout.recordAt[12] + 9);
    TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("kaputt.kvd"));
    putFile(path, damaged);
    const QString question = DataFileTexts::OpenDamaged.arg(QDir::toNativeSeparators(path)).arg(12).arg(40);
    ASSERT_TRUE(question.startsWith(QStringLiteral("Die Datei ")));
    ASSERT_TRUE(question.endsWith(
        QStringLiteral(" ist beschädigt. 12 von 40 Artikeln konnten gelesen werden. Sollen sie geöffnet werden?")));

    for (bool take : {true, false}) {
        resetCollection();
        host.calls.clear();
        host.messages.clear();
        host.yesNoAnswer = take;
        host.state.FilePath = path;
        // A name and FileNameSet are set up front, so the test can see that the load clears both
        // in either case.
        collection().FileNameSet = 1;
        const DataFileReadStatus status = LoadDataFile(host, path);
        EXPECT_EQ(host.messages, QStringList{question}) << take;
        // Taken, the articles are an unnamed collection; refused, nothing is open.
        const QString name = take ? QStringLiteral("[Unbenannt]") : QString();
        EXPECT_TRUE(host.calls.contains(QStringLiteral("SetFileName(%1)").arg(name))) << take;
        EXPECT_EQ(host.state.FilePath, name) << take;
        EXPECT_EQ(collection().FileNameSet, 0) << take;
        if (take) {
            EXPECT_EQ(status, DataFileReadStatus::Recovered);
            EXPECT_EQ(collection().RecordCount(), 12);
            EXPECT_TRUE(host.calls.contains(QStringLiteral("SetModified(true)")));
            EXPECT_TRUE(host.calls.contains(QStringLiteral("EnableDataCommands")));
        } else {
            EXPECT_EQ(status, DataFileReadStatus::Damaged);
            EXPECT_EQ(collection().RecordCount(), 0);
            EXPECT_TRUE(host.calls.contains(QStringLiteral("DisableDataCommands")));
        }
        // The damaged file on disk stays unchanged whether or not the articles were taken.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), damaged) << take;
    }
}
