/*
 * Checks the text export of the shared collection: each article's line, the header line, how
 * values are escaped for each separator, and the file command with its prompts and failures. The
 * fixture pins the clock, resets the global collection and adds one category "Pkw" with number 1;
 * addSample appends one article that fills every kind of column. Most tests compare
 * ExportRecordLine byte for byte or field by field. One cuts the line again with the import's
 * grammar to show line breaks never split an article. The rest write through ExportTextFile or
 * WriteTextExport into a temporary folder or a read-only buffer.
 */
#include "CollectionState.h"
#include "DayNumbers.h"
#include "FakeClock.h"
#include "FakeDataFileHost.h"
#include "ScriptedPrompts.h"
#include "TempDataFolder.h"
#include "TextColumns.h"
#include "TextExport.h"
#include "TextImport.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

#include <limits>

namespace {

class TextExportTest : public ::testing::Test
{
protected:
    // The clock is fixed so that any value the export takes from it is the same on every run.
    TextExportTest() : clock(QDateTime(QDate(2024, 3, 7), QTime(9, 0)))
    {
        // The collection is global state, so it is reset before the category is added, and again
        // in the destructor so that no articles leak between tests.
        resetCollection();
        auto category = std::make_unique<TKategorie>();
        category->Name = "Pkw";
        // Number 1 matches Kategorie = 1 in addSample, so column 1 reads "Pkw" and column 2 reads
        // "1".
        category->KatNummer = 1;
        collection().Categories.push_back(std::move(category));
    }
    ~TextExportTest() override { resetCollection(); }

    // An article that exercises every kind of value.
    PDaten addSample()
    {
        auto r = std::make_unique<TDaten>();
        r->SetInventarnr("17");
        r->Kategorie = 1;
        // The semicolon tests escaping: with ';' as the separator it is written as ','.
        r->SetFirma("Sch;uco");
        r->Stueck = 3;
        r->SetMassstab("1:87");
        // The literal is split because a hex escape would otherwise also consume the following
        // "fe", which are hex digits.
        r->SetBeschreibung("VW K\xE4" "fer");
        r->Preis = 1234.5;
        r->Kaufpreis = 1000;
        r->Kaufdatum = DayNumbers::fromDate(QDate(2024, 3, 5));
        r->OVP = 1;
        r->Zustand = 5;
        r->Modellumfang = 2;
        r->ZLaenge = 100.25;
        r->ALaenge = 50;
        r->SetBild1("bild.jpg");
        r->Erstellt = DayNumbers::fromDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
        r->Geaendert = DayNumbers::fromDate(QDate(2024, 3, 6));
        r->SetZZusatz(0, "z1");
        r->SetAZusatz(10, "a11");
        // No column carries this value, so it must not appear anywhere in the expected line.
        r->SetReserve("not exported");
        // Each of the two break characters becomes a blank, giving "a  b" in the last column.
        r->EnsureText().Text = "a\r\nb";
        return collection().AppendRecord(std::move(r));
    }

    FakeClock clock;
};

TEST_F(TextExportTest, RecordLineIsByteExact)
{
    const PDaten r = addSample();
    // Amounts are written with a thousands dot and a decimal comma. Column 19 is 1234.5 × 3 =
    // 3.703,50 and column 21 is 1000 × 3 = 3.000,00. Column 22 is (1234.5 − 1000) / 1000 = 23,45
    // %, and column 79 is 100.25 + 50 = 150,25.
    const QList<QByteArray> expected{
        "17", "Pkw", "1", "Sch,uco", "", "", "", "", "", "",                              // 0-9
        "", "", "", "3", "1:87", "", "VW K\xE4" "fer", "", "1.234,50", "3.703,50",       // 10-19
        "1.000,00", "3.000,00", "23,45 %", "05.03.2024", "", "Ja", "", "", "", "Ja",     // 20-29
        "Nein", "Nein", "", "", "", "Gut", "0,00", "0,00", "", "Sattelzug",              // 30-39
        "", "", "", "", "", "", "", "", "Nein", "Nein",                                   // 40-49
        "100,25", "", "", "", "", "", "", "Nein", "Nein", "Nein",                         // 50-59
        "Nein", "", "", "", "", "", "", "", "", "Nein",                                   // 60-69
        "Nein", "50,00", "", "", "", "Nein", "Nein", "bild.jpg", "", "150,25",           // 70-79
        "05.03.2024 14:30:15", "06.03.2024", "z1", "", "", "", "", "", "", "",           // 80-89
        "", "", "", "", "", "", "", "", "", "",                                           // 90-99
        "", "", "", "a11", "a  b"};                                                       // 100-104
    ASSERT_EQ(expected.size(), 105);
    // 105 fields joined by ';' give 104 separators, and the line ends with CRLF.
    EXPECT_EQ(ExportRecordLine(*r, ';'), expected.join(';') + "\r\n");
}

TEST_F(TextExportTest, SeparatorDecidesWhatIsEscaped)
{
    const PDaten r = addSample();
    const auto field = [&](char separator, int column) {
        QByteArray line = ExportRecordLine(*r, separator);
        // The trailing CRLF is removed first so that the last field splits out clean.
        line.chop(2);
        return line.split(separator).value(column);
    };
    EXPECT_EQ(ExportRecordLine(*r, ',').count(','), 104);
    // Under ',' the decimal comma would split the field, so it is written as '.', giving
    // "1.234.50".
    EXPECT_EQ(field(',', 18), "1.234.50");
    EXPECT_EQ(field('\t', 18), "1.234,50");
    EXPECT_EQ(field('\t', 3), "Sch;uco");
    EXPECT_EQ(field(';', 3), "Sch,uco");

    // A tab inside a value becomes a blank; with ';' semicolons become commas, and with ',' commas
    // become periods while semicolons stay.
    EXPECT_EQ(EscapeFieldValue("a\tb", '\t'), "a b");
    EXPECT_EQ(EscapeFieldValue("a;b,c", ';'), "a,b,c");
    EXPECT_EQ(EscapeFieldValue("a;b,c", ','), "a;b.c");
}

TEST_F(TextExportTest, EveryArticleStaysOneLine)
{
    // Line breaks reach any text from sibling files, the clipboard and
    // older files; a text may start with a quote.
    const PDaten r = addSample();
    r->SetFirma("Sch\r\nuco");
    r->SetModell("a\rb");
    r->SetZZusatz(3, "x\ny");
    r->SetBild2("bilder\r\n");
    r->SetBeschreibung("\"K\xE4" "fer\" Cabrio; offen");
    r->EnsureText().Text = "n1\r\nn2\n";
    collection().Categories[0]->Name = "P\r\nkw";
    for (const char separator : {'\t', ';', ','}) {
        const QByteArray line = ExportRecordLine(*r, separator);
        EXPECT_EQ(line.count('\n'), 1) << separator;
        EXPECT_EQ(line.count('\r'), 1) << separator;
        EXPECT_TRUE(line.endsWith("\r\n"));

        std::vector<QByteArrayView> fields;
        std::string scratch;
        // The import's own field grammar cuts the line again, which shows the export's quoting and
        // flattening read back as 105 fields.
        ImportRecordGrammar::cut(QByteArrayView(line).chopped(2), separator, true, 200, fields, scratch);
        ASSERT_EQ(fields.size(), 105u) << separator;
        // Each CR and each LF becomes one blank, so "\r\n" gives two blanks and a lone "\r" gives
        // one.
        EXPECT_EQ(fields[1], "P  kw");
        EXPECT_EQ(fields[3], "Sch  uco");
        EXPECT_EQ(fields[33], "a b");
        EXPECT_EQ(fields[85], "x y");
        EXPECT_EQ(fields[78], "bilder  ");
        EXPECT_EQ(fields[104], "n1  n2 ");
        EXPECT_EQ(fields[16], EscapeFieldValue("\"K\xE4" "fer\" Cabrio; offen", separator)) << separator;
    }
    // With ';' the description, which begins with a quote, is written quoted: inner quotes are
    // doubled and its semicolon becomes a comma.
    EXPECT_TRUE(ExportRecordLine(*r, ';').contains(";\"\"\"K\xE4" "fer\"\" Cabrio, offen\";"));
}

TEST_F(TextExportTest, ComputedColumns)
{
    const PDaten r = addSample();
    const auto field = [&](int column) { return ExportRecordLine(*r, '\t').split('\t').value(column); };
    r->Kaufpreis = 0;
    // A purchase price of zero gives "---" rather than a division by zero.
    EXPECT_EQ(field(22), "---");
    r->Preis = 12;
    r->Kaufpreis = 10;
    // (12 − 10) / 10 = 20,00 %.
    EXPECT_EQ(field(22), "20,00 %");
    r->Stueck = 3;
    r->Preis = 2.5;
    // 3 × 2.5 = 7,50.
    EXPECT_EQ(field(19), "7,50");
    r->Zustand = 9;  // never written by the record form
    EXPECT_EQ(field(35), "-");
    r->SetText(nullptr);
    // With no text object the last field is empty, so the last piece after splitting holds only
    // the line end.
    EXPECT_EQ(field(104), "\r\n");
    // Values read from a damaged data file still give a line.
    r->Preis = std::numeric_limits<double>::infinity();
    r->Kaufpreis = std::numeric_limits<double>::quiet_NaN();
    r->Kaufdatum = 1e300;
    // Infinite, NaN or out-of-range values still give all 105 fields.
    EXPECT_EQ(ExportRecordLine(*r, '\t').count('\t'), 104);
}

TEST_F(TextExportTest, HeaderHoldsTheHundredAndFiveNames)
{
    const QByteArray header = ExportHeaderLine('\t');
    ASSERT_TRUE(header.endsWith("Text\r\n"));
    const QList<QByteArray> names = header.chopped(2).split('\t');
    ASSERT_EQ(names.size(), 105);
    EXPECT_EQ(names[0], "Inventarnummer");
    EXPECT_EQ(names[1], "Kategorie");
    EXPECT_EQ(names[2], "Nummer Kategorie");
    // The header is single-byte text with no byte-order mark, so names are compared as raw bytes.
    EXPECT_EQ(names[14], "Ma\xDFstab");  // single-byte, no BOM
    EXPECT_EQ(names[70], "Farbumkehrungen vorhanden (Anh\xE4nger)");
    EXPECT_EQ(names[103], "Zusatz 11 Anh.");

    // The import list has positions 1 and 2 swapped compared with the export order; from position
    // 3 on, the two agree.
    EXPECT_EQ(ImportElementList[1], QStringLiteral("Nummer Kategorie"));
    EXPECT_EQ(ImportElementList[2], QStringLiteral("Kategorie"));
    for (int i = 3; i < 105; ++i)
        EXPECT_EQ(ImportElementList[i], ExportColumnOrder[i]) << i;
}

TEST_F(TextExportTest, FileHoldsRecordsInFileOrder)
{
    TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("export.csv"));
    ScriptedPrompts prompts;
    ASSERT_EQ(ExportTextFile(path, ';', prompts), TextExportResult::Written);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An empty collection writes the header line and nothing else.
    EXPECT_EQ(file.readAll(), ExportHeaderLine(';'));  // empty collection: header alone
    file.close();

    const PDaten first = addSample();
    const PDaten second = addSample();
    second->SetInventarnr("18");
    // Moving the second article to the front of the list shows that the file follows list order,
    // not the order of appending.
    collection().UnlinkRecord(second);
    collection().LinkRecordFirst(second);
    ASSERT_EQ(ExportTextFile(path, '\t', prompts), TextExportResult::Written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), ExportHeaderLine('\t') + ExportRecordLine(*second, '\t') + ExportRecordLine(*first, '\t'));
    // An unprotected collection writes without asking anything.
    EXPECT_TRUE(prompts.asked.isEmpty());
}

TEST_F(TextExportTest, ProtectedCollectionAsksAndNoLeavesNothing)
{
    TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("export.txt"));
    // A set password makes the export ask first; declining returns Cancelled and leaves no file
    // behind.
    collection().PasswordKind = PasswordKinds::Set;
    ScriptedPrompts prompts;
    prompts.confirm = false;
    EXPECT_EQ(ExportTextFile(path, '\t', prompts), TextExportResult::Cancelled);
    EXPECT_EQ(prompts.asked, QStringList{TextExportTexts::AskUnprotectedExport});
    EXPECT_FALSE(QFile::exists(path));

    prompts.confirm = true;
    EXPECT_EQ(ExportTextFile(path, '\t', prompts), TextExportResult::Written);
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(TextExportTest, FailedWriteIsReported)
{
    addSample();
    QBuffer full;
    // A buffer opened read-only makes every write fail, so WriteTextExport returns false.
    full.open(QIODevice::ReadOnly);  // refuses every write
    EXPECT_FALSE(WriteTextExport(full, ';'));

    TempDataFolder folder;
    ScriptedPrompts prompts;
    const QString missing = folder.filePath(QStringLiteral("no/such/folder/export.txt"));
    // A missing folder gives Failed and exactly one message, which begins with the write error and
    // then states the reason.
    EXPECT_EQ(ExportTextFile(missing, ';', prompts), TextExportResult::Failed);
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_TRUE(prompts.asked[0].startsWith(TextExportTexts::WriteError + QStringLiteral("\n\nGrund: Der Ordner")));
}

} // namespace
