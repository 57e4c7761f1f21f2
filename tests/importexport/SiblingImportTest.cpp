/*
 * Tests LoadSiblingFile, which reads a sibling railway file into the global collection and reports
 * through a fake host. The fixture fixes the clock, resets the global collection before and after
 * each test, and writes the bytes to Bahn.tsd in a temporary folder. It passes a File > New
 * callback that counts its calls and installs one template category. The tests check three things:
 * only records of the category named Autos or AUTOS are kept; refused files leave the open
 * collection and scramble key unchanged; and a truncated file keeps what was read and says how
 * many articles it took.
 */
#include "CollectionState.h"
#include "DataFile.h"
#include "DataFileCommands.h"
#include "DayNumbers.h"
#include "FakeClock.h"
#include "FakeDataFileHost.h"
#include "ProgramTexts.h"
#include "SiblingFileBuilder.h"
#include "SiblingImport.h"
#include "TempDataFolder.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

namespace {

const QDateTime kNow(QDate(2024, 3, 7), QTime(9, 30));

class SiblingImportTest : public ::testing::Test
{
protected:
    // Both the constructor and the destructor reset the shared collection, so no test sees records
    // or keys left by another.
    SiblingImportTest() : clock(kNow) { resetCollection(); }
    ~SiblingImportTest() override { resetCollection(); }

    // Stands in for File > New: the template's single category.
    std::function<void()> fileNew()
    {
        return [this] {
            // Counted so tests can check that a successful load makes the new collection exactly
            // once and a refused file never makes it.
            ++newCollections;
            CollectionState &c = collection();
            c.Clear();
            auto category = std::make_unique<TKategorie>();
            category->Name = "Modelle";
            category->KatNummer = 1;
            c.Categories.push_back(std::move(category));
            c.FileVersion = FileFormat::CreatedNew;
        };
    }

    bool load(const QByteArray &bytes)
    {
        const QString path = folder.filePath(QStringLiteral("Bahn.tsd"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // The file is closed first so that its bytes are on disk when LoadSiblingFile opens the
        // path.
        return LoadSiblingFile(path, host, fileNew());
    }

    static QList<PDaten> records()
    {
        QList<PDaten> list;
        // Walks the linked list from RecordListHead, so the list order is the collection's record
        // order.
        for (PDaten r = collection().RecordListHead; r; r = r->GetNext())
            list.append(r);
        return list;
    }

    FakeClock clock;
    TempDataFolder folder;
    FakeDataFileHost host;
    int newCollections = 0;
};

TEST_F(SiblingImportTest, KeepsOnlyTheCarsOfBothFormats)
{
    const QList<SiblingRecord> input{
        {2, "Auto 1", "Notiz 1"}, {1, "Lok", "Notiz Lok"}, {2, "Auto 2", "Notiz 2"}, {5, "Wagen", ""}};
    for (const char *magic : {SiblingFileMagic::Format170, SiblingFileMagic::Format300}) {
        // A fresh host for each format keeps the calls and messages of the first pass out of the
        // second; the starting number 12 shows whether the file replaced it.
        host = FakeDataFileHost();
        host.state.HighestInventoryNumber = 12;
        // Lok sits in Loks and Wagen in Wagen, so only the two records of category 2, Autos,
        // should remain.
        ASSERT_TRUE(load(siblingFile(magic, {{1, "Loks"}, {2, "Autos"}, {5, "Wagen"}}, input))) << magic;
        EXPECT_EQ(newCollections, 1);
        newCollections = 0;

        const QList<PDaten> kept = records();
        ASSERT_EQ(kept.size(), 2) << magic;
        EXPECT_EQ(collection().RecordCount(), 2);
        EXPECT_EQ(kept[0]->Firma(), "Auto 1");
        EXPECT_EQ(kept[1]->Firma(), "Auto 2");
        EXPECT_EQ(kept[1]->Text()->Text, "Notiz 2");
        EXPECT_EQ(collection().FirstRecord, kept[0]);
        for (PDaten r : kept) {
            // Kept records are moved into the template's category 1, whatever number they had in
            // the file.
            EXPECT_EQ(r->Kategorie, 1);
            EXPECT_EQ(r->Massstab(), "1:87");
            EXPECT_DOUBLE_EQ(r->Erstellt, DayNumbers::fromDateTime(kNow));
            EXPECT_DOUBLE_EQ(r->Geaendert, DayNumbers::fromDateTime(kNow));
            EXPECT_EQ(r->Haendler(), "Haendler");
            EXPECT_EQ(r->Seriennummer(), "Serie");
            EXPECT_EQ(r->ZZusatz(10), "zusatz");
        }
        const bool format300 = QByteArray(magic) == SiblingFileMagic::Format300;
        // Only Format300 writes the extra header integer, so the older format leaves the host's 12
        // in place.
        EXPECT_EQ(host.state.HighestInventoryNumber, format300 ? 4711 : 12);
        EXPECT_EQ(host.state.CurrentCategory, 1);
        EXPECT_EQ(collection().Currency, "DM");
        EXPECT_EQ(collection().FileVersion, FileFormat::Current);
        EXPECT_EQ(collection().FileNameSet, 0);
        // The picture folder is the file's folder plus its base name and a slash.
        EXPECT_EQ(collection().PictureFolder, folder.path() + QStringLiteral("Bahn/"));
        EXPECT_TRUE(host.messages.isEmpty());
        // SetModified(true) has to be the last host call after a successful import.
        EXPECT_EQ(host.calls.last(), QStringLiteral("SetModified(true)"));
        EXPECT_TRUE(host.calls.contains(QStringLiteral("SetFileName()")));
        ASSERT_EQ(collection().Categories.size(), 1u);  // the template's
    }
}

TEST_F(SiblingImportTest, WithoutAutosNothingIsKept)
{
    // One record in category 0 and one in Loks, so no record is in an Autos category; the currency
    // "?" is written to see what it becomes.
    ASSERT_TRUE(load(siblingFile(SiblingFileMagic::Format300, {{1, "Loks"}}, {{0, "ohne", ""}, {1, "Lok", ""}}, "?")));
    EXPECT_TRUE(records().isEmpty());
    EXPECT_EQ(collection().RecordCount(), 0);
    EXPECT_EQ(collection().Currency, "\x80");  // the system's symbol, single-byte euro
}

// The collection that is open when a sibling file is chosen.
void openCollectionBefore()
{
    CollectionState &c = collection();
    auto category = std::make_unique<TKategorie>();
    category->Name = "Sammlung";
    category->KatNummer = 1;
    c.Categories.push_back(std::move(category));
    auto record = std::make_unique<TDaten>();
    record->SetFirma("alt");
    c.AppendRecord(std::move(record));
    c.Currency = "EUR";
    c.FilePassword = "vorher";
    c.PasswordKind = PasswordKinds::Set;
    c.FileVersion = FileFormat::Current;
    // The scramble key is set so that a refused load can be shown to leave it alone.
    SetKey(DeriveScrambleKey("vorher"));
}

void expectCollectionBefore()
{
    const CollectionState &c = collection();
    ASSERT_EQ(c.RecordCount(), 1);
    EXPECT_EQ(c.RecordListHead->Firma(), "alt");
    ASSERT_EQ(c.Categories.size(), 1u);
    EXPECT_EQ(c.Categories[0]->Name, "Sammlung");
    EXPECT_EQ(c.Currency, "EUR");
    EXPECT_EQ(c.FilePassword, "vorher");
    EXPECT_EQ(c.PasswordKind, PasswordKinds::Set);
    EXPECT_EQ(c.FileVersion, FileFormat::Current);
    EXPECT_EQ(CurrentScrambleKey(), DeriveScrambleKey("vorher"));
}

TEST_F(SiblingImportTest, RefusedFilesLeaveEverythingAsItWas)
{
    const QByteArray good = siblingFile(SiblingFileMagic::Format300, {{2, "AUTOS"}}, {{2, "Auto", ""}});
    const QByteArray password("geheim");
    ByteBuilder guarded(DeriveScrambleKey(password));
    // The password word Set is followed by the password, scrambled with its own derived key, and
    // then the currency and the scale; the file ends there.
    guarded.ascii(SiblingFileMagic::Format170).u16(PasswordKinds::Set);
    guarded.raw(ScrambleString(password, DeriveScrambleKey(password), true));
    guarded.str("DM").str("1:87");

    const int ok = PasswordResult::Ok;
    // Unknown magics and a four-byte stub are not railway files. A wrong typed password and a
    // cancelled prompt both give the wrong-password text. A 16-byte file ends inside the scrambled
    // password and is reported damaged.
    const struct { const char *name; QByteArray bytes; QByteArray typed; int result; QString message; } cases[] = {
        {"collection file", "VitrasamD120" + good.mid(12), {}, ok, ProgramTexts::NotARailwayFile},
        {"newer format", "Ferrovo__301" + good.mid(12), {}, ok, ProgramTexts::NotARailwayFile},
        {"too short", "Ferr", {}, ok, ProgramTexts::NotARailwayFile},
        {"wrong password", guarded.bytes(), "falsch", ok, DataFileTexts::WrongPassword},
        {"prompt cancelled", guarded.bytes(), password, PasswordResult::Cancel, DataFileTexts::WrongPassword},
        {"ends in the password", guarded.bytes().left(16), password, ok, QStringLiteral("beschädigt")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the open collection that each refusal must leave exactly as it was.
        resetCollection();
        openCollectionBefore();
        host = FakeDataFileHost();
        host.passwordTyped = c.typed;
        host.passwordResult = c.result;
        EXPECT_FALSE(load(c.bytes));
        EXPECT_EQ(newCollections, 0);
        ASSERT_EQ(host.messages.size(), 1);
        EXPECT_TRUE(host.messages[0].contains(c.message)) << host.messages[0].toStdString();
        // No host call at all: a refused file must not set a file name or the modified flag.
        EXPECT_TRUE(host.calls.isEmpty()) << host.calls.join(QLatin1Char(' ')).toStdString();
        expectCollectionBefore();
    }

    // The right password makes the new collection, protected as the file.
    resetCollection();
    host = FakeDataFileHost();
    host.passwordTyped = password;
    // Even with no records after the scale, the right password is enough for the import to
    // succeed.
    EXPECT_TRUE(load(guarded.bytes()));
    EXPECT_EQ(newCollections, 1);
    EXPECT_EQ(collection().PasswordKind, PasswordKinds::Set);
    EXPECT_EQ(collection().FilePassword, password);
    EXPECT_EQ(collection().Currency, "DM");
}

TEST_F(SiblingImportTest, FileEndingEarlySaysHowManyArticlesWereTaken)
{
    const QList<SiblingRecord> input{{2, "Auto 1", "n1"}, {1, "Lok", ""}, {2, "Auto 2", "n2"}, {2, "Auto 3", "n3"}};
    const QByteArray full = siblingFile(SiblingFileMagic::Format300, {{2, "AUTOS"}}, input);
    // Auto 1, Lok, Auto 2 and Auto 3 under one AUTOS category give three kept records and no
    // message.
    ASSERT_TRUE(load(full));
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(records().size(), 3);

    // Inside the currency: damaged, the new collection stays empty.
    host = FakeDataFileHost();
    // 12 bytes of magic and 2 of password word come first, so this cut leaves 5 bytes of header
    // strings; load still returns true and reports damage.
    EXPECT_TRUE(load(full.left(12 + 2 + 5)));
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages[0].contains(QStringLiteral("beschädigt")));
    EXPECT_TRUE(records().isEmpty());

    // Anywhere later the readers keep what is there and say how much.
    for (qsizetype cut = 12 + 2 + 20; cut < full.size(); cut += 7) {
        host = FakeDataFileHost();
        EXPECT_TRUE(load(full.left(cut))) << cut;
        ASSERT_EQ(host.messages.size(), 1) << cut;
        EXPECT_EQ(host.messages[0], SiblingImportTexts::EndedEarly.arg(records().size())) << cut;
        EXPECT_LE(records().size(), 3);
        EXPECT_EQ(collection().FileVersion, FileFormat::Current);
        EXPECT_EQ(host.calls.last(), QStringLiteral("SetModified(true)"));
    }
    // Without the last note all three cars are there, one without its note.
    host = FakeDataFileHost();
    // Four bytes short, only the last note is cut, yet the load still reports an early end, naming
    // all 3 articles.
    EXPECT_TRUE(load(full.left(full.size() - 4)));
    EXPECT_EQ(host.messages, QStringList{SiblingImportTexts::EndedEarly.arg(3)});
    EXPECT_EQ(records().size(), 3);
}

} // namespace
