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
    SiblingImportTest() : clock(kNow) { resetCollection(); }
    ~SiblingImportTest() override { resetCollection(); }

    // Stands in for File > New: the template's single category.
    std::function<void()> fileNew()
    {
        return [this] {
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
        return LoadSiblingFile(path, host, fileNew());
    }

    static QList<PDaten> records()
    {
        QList<PDaten> list;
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
        host = FakeDataFileHost();
        host.state.HighestInventoryNumber = 12;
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
            EXPECT_EQ(r->Kategorie, 1);
            EXPECT_EQ(r->Massstab(), "1:87");
            EXPECT_DOUBLE_EQ(r->Erstellt, DayNumbers::fromDateTime(kNow));
            EXPECT_DOUBLE_EQ(r->Geaendert, DayNumbers::fromDateTime(kNow));
            EXPECT_EQ(r->Haendler(), "Haendler");
            EXPECT_EQ(r->Seriennummer(), "Serie");
            EXPECT_EQ(r->ZZusatz(10), "zusatz");
        }
        const bool format300 = QByteArray(magic) == SiblingFileMagic::Format300;
        EXPECT_EQ(host.state.HighestInventoryNumber, format300 ? 4711 : 12);
        EXPECT_EQ(host.state.CurrentCategory, 1);
        EXPECT_EQ(collection().Currency, "DM");
        EXPECT_EQ(collection().FileVersion, FileFormat::Current);
        EXPECT_EQ(collection().FileNameSet, 0);
        EXPECT_EQ(collection().PictureFolder, folder.path() + QStringLiteral("Bahn/"));
        EXPECT_TRUE(host.messages.isEmpty());
        EXPECT_EQ(host.calls.last(), QStringLiteral("SetModified(true)"));
        EXPECT_TRUE(host.calls.contains(QStringLiteral("SetFileName()")));
        ASSERT_EQ(collection().Categories.size(), 1u);  // the template's
    }
}

TEST_F(SiblingImportTest, WithoutAutosNothingIsKept)
{
    ASSERT_TRUE(load(siblingFile(SiblingFileMagic::Format300, {{1, "Loks"}}, {{0, "ohne", ""}, {1, "Lok", ""}}, "?")));
    EXPECT_TRUE(records().isEmpty());
    EXPECT_EQ(collection().RecordCount(), 0);
    EXPECT_EQ(collection().Currency, "\x80");  // the system's symbol, single-byte euro
}

TEST_F(SiblingImportTest, WrongMagicIsRefused)
{
    QByteArray bytes = siblingFile(SiblingFileMagic::Format300, {{2, "AUTOS"}}, {{2, "Auto", ""}});
    for (const char *magic : {"VitrasamD120", "Ferrovo__301", "Ferr"}) {
        host = FakeDataFileHost();
        const QByteArray wrong = strlen(magic) == 12 ? QByteArray(magic) + bytes.mid(12) : QByteArray(magic);
        EXPECT_TRUE(load(wrong)) << magic;  // the new collection stays
        EXPECT_EQ(host.messages, QStringList{ProgramTexts::NotARailwayFile}) << magic;
        EXPECT_TRUE(records().isEmpty());
        EXPECT_EQ(collection().FileVersion, FileFormat::Current);
        EXPECT_EQ(host.calls.last(), QStringLiteral("SetModified(true)"));
    }
}

TEST_F(SiblingImportTest, WrongPasswordReadsNothingMore)
{
    const QByteArray password("geheim");
    ByteBuilder b(DeriveScrambleKey(password));
    b.ascii(SiblingFileMagic::Format170).u16(PasswordKinds::Set);
    b.raw(ScrambleString(password, DeriveScrambleKey(password), true));
    b.str("DM").str("1:87");
    host.passwordTyped = "falsch";
    EXPECT_TRUE(load(b.bytes()));
    EXPECT_EQ(host.passwordPrompts, 1);
    EXPECT_EQ(host.messages, QStringList{DataFileTexts::WrongPassword});
    EXPECT_TRUE(host.calls.contains(QStringLiteral("DisableDataCommands")));
    EXPECT_EQ(collection().PasswordKind, PasswordKinds::None);
    EXPECT_TRUE(collection().FilePassword.isEmpty());

    host = FakeDataFileHost();
    host.passwordTyped = password;
    EXPECT_TRUE(load(b.bytes()));
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(collection().PasswordKind, PasswordKinds::Set);
    EXPECT_EQ(collection().Currency, "DM");
}

TEST_F(SiblingImportTest, FileEndingEarlyIsReportedNeverHangs)
{
    const QByteArray full = siblingFile(SiblingFileMagic::Format300, {{2, "AUTOS"}}, {{2, "Auto", "n"}});
    // Inside the currency: reported as damaged.
    host = FakeDataFileHost();
    EXPECT_FALSE(load(full.left(12 + 2 + 5)));
    EXPECT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages.value(0).contains(QStringLiteral("beschädigt")));
    EXPECT_TRUE(records().isEmpty());
    // Anywhere later the readers take what is there.
    for (qsizetype cut = 12 + 2 + 20; cut < full.size(); cut += 7) {
        host = FakeDataFileHost();
        EXPECT_TRUE(load(full.left(cut))) << cut;
        EXPECT_LE(records().size(), 1);
        EXPECT_EQ(collection().FileVersion, FileFormat::Current);
    }
}

} // namespace
