#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DayNumbers.h"
#include "FakeClock.h"
#include "FakeDataFileHost.h"
#include "ImportValues.h"
#include "RegionalSettings.h"
#include "ScriptedPrompts.h"
#include "TempDataFolder.h"
#include "TextColumns.h"
#include "TextExport.h"
#include "TextImport.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

namespace {

class TextImportTest : public ::testing::Test
{
protected:
    TextImportTest() : clock(QDateTime(QDate(2024, 3, 7), QTime(9, 0)))
    {
        resetCollection();
        addCategory("Pkw");
        addCategory("Lkw");
    }
    ~TextImportTest() override { resetCollection(); }

    static void addCategory(const QByteArray &name)
    {
        auto category = std::make_unique<TKategorie>();
        category->Name = name;
        category->KatNummer = qint32(collection().Categories.size() + 1);
        collection().Categories.push_back(std::move(category));
    }

    static QList<PDaten> records()
    {
        QList<PDaten> list;
        for (PDaten r = collection().RecordListHead; r; r = r->GetNext())
            list.append(r);
        return list;
    }

    TextImportOutcome import(const QList<QByteArray> &lines)
    {
        return ImportTextLines(ImportText::fromBytes(lines.join("\r\n")), prompts, {});
    }

    static QString writeFile(const TempDataFolder &folder, const QString &name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    FakeClock clock;
    ScriptedPrompts prompts;
};

TEST_F(TextImportTest, SeparatorFromTheHeader)
{
    const struct { const char *header; char separator; } cases[] = {
        {"a\tb\tc", '\t'},
        {"a\tb;c;d;e", ';'},   // one TAB, three semicolons
        {"a\tb;c", ','},       // one TAB, one semicolon
        {"a;b", ','},
        {"a;b;c", ';'},
        {"", ','},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DetectSeparator(c.header), c.separator) << c.header;
}

// Records as files from spreadsheets and from hand hold them: a field is
// quoted only when its closing quote ends it; a quoted field may run
// across line ends, whose breaks become blanks outside the note.
TEST_F(TextImportTest, FieldsAreCutAtSeparatorsAndQuotes)
{
    using Rows = QList<QList<QByteArray>>;
    const struct { QByteArray data; Rows rows; QByteArray header = "Inventarnummer;Modell;Hersteller;"; } cases[] = {
        {"x;y;", {{"x", "y", ""}}},                              // one trailing separator dropped
        {"x", {{"x", "", ""}}},                                  // missing fields stay empty
        {"x;y;z;w", {{"x", "y", "z"}}},                          // extra fields are lost
        {"\"a;b\";c;d", {{"a;b", "c", "d"}}},                    // a quoted field keeps its separator
        {"1;\"Opel; Blitz\";x", {{"1", "Opel; Blitz", "x"}}},
        {"\"sagt \"\"ja\"\"\";2;3", {{"sagt \"ja\"", "2", "3"}}},  // two quotes are one
        {"1;\"x\"", {{"1", "x", ""}}},                           // closed at the line's end
        {"\"\";\"\";x", {{"", "", "x"}}},
        {"\"Blitz\" Lkw;z", {{"\"Blitz\" Lkw", "z", ""}}},       // text after the closing quote: not quoted
        {"a\"b\";c", {{"a\"b\"", "c", ""}}},                     // a quote later in a field is a character
        {"\"offen;z", {{"\"offen", "z", ""}}},                   // never closed: cut plainly
        {"\"x\"\";y", {{"\"x\"\"", "y", ""}}},                   // the last quote is one of two
        {"1;\"Zeile 1\r\nZeile 2\";3", {{"1", "Zeile 1 Zeile 2", "3"}}},
        {"1;\"a\nb\r\n\r\nc\";x\r\n2;d", {{"1", "a b  c", "x"}, {"2", "d", ""}}},
        {"\"a\"\"\r\nb\";c;d", {{"a\" b", "c", "d"}}},
        {"a\rb;c", {{"a b", "c", ""}}},                         // a CR alone breaks a line too
        {"1;\"offen\r\n2;zu", {{"1", "\"offen", ""}, {"2", "zu", ""}}},
        {"1;\"offen\r\n2;\"zu\"", {{"1", "\"offen", ""}, {"2", "zu", ""}}},  // "zu" does not close "offen
        // Joined, these lines would make a record of more fields than the
        // header has: the quote is a character.
        {"1;\"Blitz\r\n2;x;y\r\n3;z\";w;v;u", {{"1", "\"Blitz", ""}, {"2", "x", "y"}, {"3", "z\"", "w"}}},
        // A quote encloses a field only where that makes the record fit the
        // header. A line that fits as it stands keeps its quotes as
        // characters, and a quoted field never runs through a line that fits
        // on its own.
        {"\"a;b\";c", {{"\"a", "b\"", "c"}}},
        {"\"Sonderserie;Felgen 15\";Opel", {{"\"Sonderserie", "Felgen 15\"", "Opel"}}},
        {"\"Blitz Feuerwehr;Pkw;m1\r\nB2;Pkw;Felgen 12\"\r\nB3;Pkw;m3",
         {{"\"Blitz Feuerwehr", "Pkw", "m1"}, {"B2", "Pkw", "Felgen 12\""}, {"B3", "Pkw", "m3"}}},
        {"1;\"Golf;m1\r\n2;Polo;m2\r\n3;Golf 15\";m3", {{"1", "\"Golf", "m1"}, {"2", "Polo", "m2"}, {"3", "Golf 15\"", "m3"}}},
        {"1;\"Golf;m1;\r\n2;Polo;;\r\n3;Golf 15\";m3", {{"1", "\"Golf", "m1"}, {"2", "Polo", ""}, {"3", "Golf 15\"", "m3"}}},
        // Lines shorter or longer than the header: joined, they would make
        // a record of fewer fields than the header has, or a line that fits
        // on its own would vanish into the quoted field.
        {"Wiking;\"Sonderserie;Bus\r\nHerpa;Opel;Felgen 15\"\r\nBrekina;VW;Kaefer",
         {{"Wiking", "\"Sonderserie", "Bus"}, {"Herpa", "Opel", "Felgen 15\""}, {"Brekina", "VW", "Kaefer"}},
         "Inventarnummer;Modell;Hersteller;Text"},
        {"1;\"a\r\nb\"", {{"1", "\"a", ""}, {"b\"", "", ""}}},
        {"L1;\"Sonder;Pkw;extra\r\nL2;q;Pkw\r\nL3;Felgen 15\";Pkw\r\nL4;l;Pkw",
         {{"L1", "\"Sonder", "Pkw"}, {"L2", "q", "Pkw"}, {"L3", "Felgen 15\"", "Pkw"}, {"L4", "l", "Pkw"}}},
        // Two lines that each fit are two articles, though a quote typed in
        // front of the first one's text and an inch mark in the second
        // would join them into a record of the header's width.
        {"1 \"Blitz Feuerwehr;Pkw;1;m1\r\n\"Blitz Feuerwehr;Pkw;2;m2\r\nFelgen 12\";Pkw;3;m3\r\nA4;Pkw;4;m4",
         {{"", "1 \"Blitz Feuerwehr", "m1"}, {"", "\"Blitz Feuerwehr", "m2"}, {"", "Felgen 12\"", "m3"}, {"", "A4", "m4"}},
         "Modell;Kategorie;Preis;Hersteller"},
        {"Brekina;\"Kaefer Cabrio;Pkw\r\nHerpa;Felgen 15\";Pkw\r\nWiking;Bus;Pkw",
         {{"", "\"Kaefer Cabrio", "Brekina"}, {"", "Felgen 15\"", "Herpa"}, {"", "Bus", "Wiking"}},
         "Hersteller;Modell;Kategorie"},
        // A spreadsheet's cells still come in whole: a note of several lines
        // with a separator, cells whose rest of the row fits on its own.
        {"1;Golf;\"Notiz; a\r\nb;c\r\n\r\nEnde\"", {{"1", "Golf", "Notiz; a b;c  Ende"}}},
        {"N1;Pkw;1;\"Zeile 1\r\nZeile 2; mit Semikolon\r\nZeile 3\"\r\nN2;Pkw;2;kurz",
         {{"N1", "", "Zeile 1 Zeile 2; mit Semikolon Zeile 3"}, {"N2", "", "kurz"}},
         "Inventarnummer;Kategorie;Preis;Hersteller"},
        {"\"Zeile 1\r\nZeile 2\";Golf;m1\r\n2;Polo;m2", {{"Zeile 1 Zeile 2", "Golf", "m1"}, {"2", "Polo", "m2"}}},
        {"1;\"mit\r\nUmbruch\";\"a;b\r\nc;d\"", {{"1", "mit Umbruch", "a;b c;d"}}},
    };
    for (const auto &c : cases) {
        resetCollection();
        prompts.categories = {CategoryAnswer{-1, true}};
        import({c.header, c.data});
        Rows rows;
        for (PDaten r : records())
            rows.prepend({r->Inventarnr().toByteArray(), r->Modell().toByteArray(), r->Hersteller().toByteArray()});
        EXPECT_EQ(rows, c.rows) << c.data.constData();
    }
    EXPECT_TRUE(prompts.unknownHeaders.isEmpty());

    // A text that begins with a quote in a file that never quotes.
    resetCollection();
    addCategory("Pkw");
    prompts.categoryQuestions.clear();
    import({"Kurzbeschreibung;Kategorie;Preis;Hersteller", "\"Blitz Feuerwehr;Pkw;12,50;Opel"});
    ASSERT_EQ(records().size(), 1);
    EXPECT_EQ(records().first()->Beschreibung(), "\"Blitz Feuerwehr");
    EXPECT_EQ(records().first()->Kategorie, 1);
    EXPECT_DOUBLE_EQ(records().first()->Preis, 12.5);
    EXPECT_EQ(records().first()->Hersteller(), "Opel");
    EXPECT_TRUE(prompts.categoryQuestions.isEmpty());

    // A header that begins with a quote does not swallow the first article,
    // whose line fits on its own.
    resetCollection();
    prompts.elements = {0};
    prompts.categories = {CategoryAnswer{-1, true}};
    import({"\"Inventarnummer;Modell;Hersteller", "1;Golf;Felgen 15\"", "2;Polo;m"});
    EXPECT_EQ(prompts.unknownHeaders, QStringList{QStringLiteral("\"Inventarnummer")});
    ASSERT_EQ(records().size(), 2);
    EXPECT_EQ(records()[1]->Hersteller(), "Felgen 15\"");
    prompts.unknownHeaders.clear();

    // Of two trailing separators one stays and leaves an empty last header.
    resetCollection();
    prompts.elements = {104};
    prompts.categories = {CategoryAnswer{-1, true}};
    import({"Inventarnummer;Modell;Hersteller;;", "1;2;3;4"});
    EXPECT_EQ(prompts.unknownHeaders, QStringList{QStringLiteral("(leere Überschrift in Spalte 4)")});
    ASSERT_EQ(records().size(), 1);
    EXPECT_EQ(records().first()->Text()->Text, "4\r\n");
}

// Header names count without surrounding blanks and control characters. A
// column whose header cell is empty (a spreadsheet writes such cells past
// its table) is left out without a question unless one of its cells holds
// a value; then the question names the column by its number.
TEST_F(TextImportTest, HeaderCellsWithBlanksOrEmpty)
{
    prompts.elements = {104};
    import({"Preis ;\tKategorie; ;Modell;;;", "12,50;Pkw; Notiz ;Golf;;;", "3;Lkw;;Polo;; ;"});
    EXPECT_EQ(prompts.unknownHeaders, QStringList{QStringLiteral("(leere Überschrift in Spalte 3)")});
    const QList<PDaten> r = records();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[1]->Modell(), "Golf");
    EXPECT_DOUBLE_EQ(r[1]->Preis, 12.5);
    EXPECT_EQ(r[1]->Kategorie, 1);
    EXPECT_EQ(r[1]->Text()->Text, "Notiz\r\n");
    EXPECT_DOUBLE_EQ(r[0]->Preis, 3);
    EXPECT_EQ(r[0]->Kategorie, 2);
}

TEST_F(TextImportTest, BlankLinesAreSkipped)
{
    prompts.categories = {CategoryAnswer{-1, true}};
    const TextImportOutcome outcome =
        import({"", " \t", "Inventarnummer;Modell;Hersteller", ";;", " ; ;", "", "1;A;B", "\t", "2;;C", ""});
    EXPECT_EQ(outcome.Added, 2);
    const QList<PDaten> r = records();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0]->Hersteller(), "C");
    EXPECT_EQ(r[1]->Modell(), "A");
}

TEST_F(TextImportTest, HeadersMatchTheSwappedElementNames)
{
    EXPECT_EQ(MatchImportElement("inventarnummer"), 0);
    EXPECT_EQ(MatchImportElement("Nummer Kategorie"), 1);
    EXPECT_EQ(MatchImportElement("KATEGORIE"), 2);
    EXPECT_EQ(MatchImportElement("h\xE4ndler"), 15);
    EXPECT_EQ(MatchImportElement("H\xC4NDLER"), -1);  // only a to z fold
    EXPECT_EQ(MatchImportElement("Text"), 104);
    EXPECT_EQ(MatchImportElement(" Text"), -1);

    // An unknown header asks once; its answer maps the whole column.
    prompts.elements = {16};
    prompts.categories = {};
    import({"H\xC4NDLER;Kategorie;Modell", "Modellbahn Meier;Pkw;", "Spielwaren;Pkw;"});
    EXPECT_EQ(prompts.unknownHeaders, QStringList{QStringLiteral("HÄNDLER")});
    ASSERT_EQ(records().size(), 2);
    EXPECT_EQ(records()[0]->Beschreibung(), "Spielwaren");
    EXPECT_EQ(records()[1]->Beschreibung(), "Modellbahn Meier");
}

// Two articles: one with every kind of value, one without a purchase date.
const TDaten &addRoundTripArticles()
{
    auto source = std::make_unique<TDaten>();
    source->SetInventarnr("17");
    source->Kategorie = 2;
    source->SetFirma("Wiking");
    source->Stueck = 3;
    source->Preis = 1234.5;
    source->Kaufpreis = 10;
    source->Schaetzwert = 99.99;
    source->Kaufdatum = DayNumbers::fromDate(QDate(2023, 12, 24));
    source->Erstellt = DayNumbers::fromDateTime(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
    source->Geaendert = DayNumbers::fromDate(QDate(2021, 6, 1));
    source->Lieferbar = 0;
    source->OVP = 1;
    source->ZToenungen = 1;
    source->Zustand = 4;
    source->Modellumfang = 3;
    source->ZLaenge = 12.5;
    source->SetBild1("bild.jpg");
    source->SetZZusatz(4, "Zusatz");
    source->SetAZusatz(10, "Letzter");
    source->EnsureText().Text = "Zeile 1\r\nZeile 2";
    const TDaten &original = *collection().AppendRecord(std::move(source));
    auto second = std::make_unique<TDaten>();
    second->Kategorie = 1;
    second->SetInventarnr("18");
    second->Kaufdatum = DayNumbers::NoDate;
    collection().AppendRecord(std::move(second));
    return original;
}

TEST_F(TextImportTest, ExportedFileComesBackWithoutQuestions)
{
    for (const char separator : {'\t', ';', ','}) {
        SCOPED_TRACE(separator);
        resetCollection();
        addCategory("Pkw");
        addCategory("Lkw");
        const TDaten &original = addRoundTripArticles();
        QBuffer file;
        file.open(QIODevice::ReadWrite);
        ASSERT_TRUE(WriteTextExport(file, separator));
        const TextImportOutcome outcome = ImportTextLines(ImportText::fromBytes(file.data()), prompts, {});
        EXPECT_EQ(outcome.Added, 2);
        EXPECT_FALSE(outcome.DatesFailed);
        EXPECT_TRUE(prompts.asked.isEmpty());
        ASSERT_EQ(records().size(), 4);

        // The lines come in from the last, so the file's order is reversed.
        EXPECT_EQ(records()[2]->Inventarnr(), "18");
        EXPECT_EQ(records()[2]->Kaufdatum, DayNumbers::NoDate);
        const TDaten &back = *records()[3];
        EXPECT_EQ(back.Inventarnr(), "17");
        EXPECT_EQ(back.Kategorie, 2);
        EXPECT_EQ(back.Firma(), "Wiking");
        EXPECT_EQ(back.Stueck, 3);
        EXPECT_DOUBLE_EQ(back.Preis, 1234.5);
        EXPECT_DOUBLE_EQ(back.Schaetzwert, 99.99);
        EXPECT_DOUBLE_EQ(back.ZLaenge, 12.5);
        EXPECT_DOUBLE_EQ(back.Kaufdatum, original.Kaufdatum);
        EXPECT_DOUBLE_EQ(back.Erstellt, original.Erstellt);
        EXPECT_DOUBLE_EQ(back.Geaendert, original.Geaendert);
        EXPECT_EQ(back.Lieferbar, 0);
        EXPECT_EQ(back.OVP, 1);
        EXPECT_EQ(back.ZToenungen, 1);
        EXPECT_EQ(back.Zustand, 4);
        EXPECT_EQ(back.Modellumfang, 3);
        EXPECT_EQ(back.ZZusatz(4), "Zusatz");
        EXPECT_EQ(back.AZusatz(10), "Letzter");
        EXPECT_TRUE(back.Bild1().isEmpty());  // picture names are not taken over
        ASSERT_NE(back.Text(), nullptr);
        EXPECT_EQ(back.Text()->Text, "Zeile 1  Zeile 2\r\n");
    }
}

TEST_F(TextImportTest, ValueWords)
{
    const struct { const char *header; const char *value; int field; int expected; } cases[] = {
        {"OVP", "JA", 29, 1},
        {"OVP", "Nein", 29, 0},
        {"OVP", "vorhanden", 29, 1},
        {"T\xF6nungen vorhanden", "vorhanden", 48, 0},
        {"Lieferbar?", "lieferbar", 25, 1},
        {"Bausatz?", "Bausatz", 31, 1},
        {"Zustand", "Gut", 35, 5},
        {"Zustand", "gut", 35, 6},
        {"Zustand", "-", 35, 0},
        {"Umfang", "SATTELZUG", 39, 2},
        {"Umfang", "Lkw", 39, 0},
        {"Anzahl", "4", 13, 4},
        {"Anzahl", "4,5", 13, 0},
    };
    for (const auto &c : cases) {
        resetCollection();
        addCategory("Pkw");
        import({QByteArray(c.header) + ";Kategorie;Modell", QByteArray(c.value) + ";Pkw;m"});
        ASSERT_EQ(records().size(), 1);
        TDaten &r = *records().first();
        int actual = -1;
        if (const quint8 *flag = TextColumns::flagField(r, c.field))
            actual = *flag;
        else if (c.field == 35)
            actual = r.Zustand;
        else if (c.field == 39)
            actual = r.Modellumfang;
        else if (c.field == 13)
            actual = r.Stueck;
        EXPECT_EQ(actual, c.expected) << c.header << " = " << c.value;
    }
}

TEST_F(TextImportTest, AmountsInEveryRegionalForm)
{
    RegionalSettings swedish = RegionalSettings::germanGermany();
    swedish.thousandSeparator = QChar(0x00A0);
    RegionalSettings swiss = RegionalSettings::germanGermany();
    swiss.thousandSeparator = QChar(0x2019);
    swiss.decimalSeparator = QLatin1Char('.');
    const ImportValueReader german(RegionalSettings::germanGermany(), QDate(2024, 3, 7));
    const struct { const ImportValueReader reader; QByteArray text; double amount; } cases[] = {
        {german, "1.234,50", 1234.5},
        {german, "1.234.50", 1234.5},   // a comma file's escaped decimal comma
        {german, "-0,5", -0.5},
        {german, "+7", 7},
        {german, "1,5e3", 1500},
        {german, "teuer", 0},
        {german, "12 50", 0},
        {german, "", 0},
        {german, "inf", 0},
        {german, "1e999", 0},
        {ImportValueReader(swedish, QDate(2024, 3, 7)), "1\xA0" "234,50", 1234.5},
        {ImportValueReader(swiss, QDate(2024, 3, 7)), "1\x92" "234.50", 1234.5},
        {ImportValueReader(swiss, QDate(2024, 3, 7)), "1,234.50", 1234.5},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(c.reader.Amount(c.text), c.amount) << c.text.constData();
}

TEST_F(TextImportTest, UnreadableDatesGetTheMarkAndOneMessage)
{
    const TextImportOutcome outcome = import({"Kaufdatum\tErstellt am\tKategorie",
                                              "31.02.2024\t01.02.2024 10:11:12\tPkw",
                                              "gestern\t01.02.2024 25:00\tPkw",
                                              "1.2.24\t\tPkw"});
    EXPECT_TRUE(outcome.DatesFailed);
    EXPECT_EQ(prompts.asked, QStringList{TextImportTexts::DatesNotTaken});
    const QList<PDaten> r = records();
    ASSERT_EQ(r.size(), 3);
    EXPECT_DOUBLE_EQ(r[0]->Kaufdatum, DayNumbers::fromDate(QDate(2024, 2, 1)));
    EXPECT_DOUBLE_EQ(r[0]->Erstellt, Clock::now());  // empty: the new article's moment
    EXPECT_EQ(r[1]->Kaufdatum, DayNumbers::NoDate);
    EXPECT_EQ(r[1]->Erstellt, DayNumbers::NoDate);
    EXPECT_EQ(r[2]->Kaufdatum, DayNumbers::NoDate);
    EXPECT_DOUBLE_EQ(r[2]->Erstellt,
                     DayNumbers::fromDateTime(QDateTime(QDate(2024, 2, 1), QTime(10, 11, 12))));
}

// Regions with a 12-hour clock export their stamps with "AM"/"PM"; they
// read back at the hour they stand for.
TEST(ImportValueReaderTest, StampsOfA12HourClock)
{
    const ImportValueReader reader(RegionalSettings::germanGermany(), QDate(2026, 1, 1));
    const auto at = [](int h, int m, int s) {
        return DayNumbers::fromDateTime(QDateTime(QDate(2024, 2, 1), QTime(h, m, s)));
    };
    const struct
    {
        const char *text;
        std::optional<double> expected;
    } cases[] = {
        {"01.02.2024 12:05 AM", at(0, 5, 0)},     {"01.02.2024 12:05:01 PM", at(12, 5, 1)},
        {"01.02.2024 2:07:09 pm", at(14, 7, 9)},  {"01.02.2024 11:59:59 AM", at(11, 59, 59)},
        {"01.02.2024 9:30 p", at(21, 30, 0)},     {"01.02.2024 13:00 PM", std::nullopt},
        {"01.02.2024 0:10 AM", std::nullopt},     {"01.02.2024 AM", std::nullopt},
    };
    for (const auto &c : cases) {
        const std::optional<double> read = reader.DateAndTime(c.text);
        ASSERT_EQ(read.has_value(), c.expected.has_value()) << c.text;
        if (read) {
            EXPECT_NEAR(*read, *c.expected, 1e-9) << c.text;
        }
    }
}

TEST_F(TextImportTest, UnknownCategoryIsAskedAndRemembered)
{
    auto old = std::make_unique<TDaten>();
    old->Kategorie = 0;  // an article that had no category before
    old->SetInventarnr("alt");
    collection().AppendRecord(std::move(old));

    prompts.categories = {CategoryAnswer{1, false}, CategoryAnswer{0, false}, CategoryAnswer{0, false},
                          CategoryAnswer{-1, true}};
    import({"Inventarnummer;Kategorie;Hersteller;Modell;Kurzbeschreibung;Fahrzeugart",
            "e;;VW;K\xE4" "fer;Brezel;Pkw",
            "d;PKW;;;;",
            "c;Lkw;;;;",
            "b;bus;;;;",
            "a;Bus;;;;"});

    // a: "Bus" is asked and given Lkw, whose entry now reads "Bus".
    // b: "bus" finds that entry. c: "Lkw" no longer does; given Pkw, whose
    // entry now reads "Lkw", so d: "PKW" is asked too.
    // e: empty: "Kategorien ignorieren" makes "Ohne Kategorie".
    ASSERT_EQ(prompts.categoryQuestions.size(), 4);
    EXPECT_EQ(prompts.categoryQuestions[0].Kat, QStringLiteral("Unbekannt: Bus"));
    EXPECT_EQ(prompts.categoryLists[1], (QStringList{QStringLiteral("Pkw"), QStringLiteral("Bus")}));
    EXPECT_EQ(prompts.categoryLists[2], (QStringList{QStringLiteral("Lkw"), QStringLiteral("Bus")}));
    EXPECT_EQ(prompts.categoryQuestions[3].Kat, QStringLiteral("Unbekannt: "));
    EXPECT_EQ(prompts.categoryQuestions[3].Kurzbeschreibung, QStringLiteral("VW Käfer Brezel"));
    EXPECT_EQ(prompts.categoryQuestions[3].Art, QStringLiteral("Pkw"));

    QMap<QByteArray, qint32> category;
    for (PDaten r : records())
        category[r->Inventarnr().toByteArray()] = r->Kategorie;
    EXPECT_EQ(category["a"], 2);
    EXPECT_EQ(category["b"], 2);
    EXPECT_EQ(category["c"], 1);
    EXPECT_EQ(category["d"], 1);
    EXPECT_EQ(category["e"], 3);
    EXPECT_EQ(category["alt"], 3);  // reached afterwards, without a question
    ASSERT_EQ(collection().Categories.size(), 3u);
    const TKategorie &made = *collection().Categories[2];
    EXPECT_EQ(made.Name, "Ohne Kategorie");
    EXPECT_EQ(made.Kurzname, "---");
    EXPECT_EQ(made.Menueaufnahme, 1);
    EXPECT_EQ(made.Zugriffsbutton, 1);
    // The collection's own category names stay as they were.
    EXPECT_EQ(collection().Categories[1]->Name, "Lkw");
}

TEST_F(TextImportTest, CollectionWithoutCategoriesGetsOne)
{
    collection().ClearCategories();
    prompts.categories = {CategoryAnswer{-1, true}};
    import({"Inventarnummer\tModell\tHersteller", "1\tA", "2\tB", "3\tC"});
    ASSERT_EQ(collection().Categories.size(), 1u);
    EXPECT_EQ(collection().Categories[0]->Name, "Ohne Kategorie");
    const QList<PDaten> r = records();
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0]->Modell(), "C");
    EXPECT_EQ(r[2]->Modell(), "A");
    for (PDaten record : r)
        EXPECT_EQ(record->Kategorie, 1);
}

TEST_F(TextImportTest, FileCommandUpdatesTheWindow)
{
    TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("import.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Inventarnummer;Kategorie;Text\r\n2;Lkw;b\r\n1;Pkw;a\r\n");
    file.close();

    FakeDataFileHost host;
    host.state.HighestInventoryNumber = 1;
    host.state.SortCodes = {1, SortLevelEmpty, SortLevelEmpty};  // by Inventarnummer
    host.state.StandardSort = 0;
    int fills = 0;
    EXPECT_EQ(ImportTextFile(path, host, prompts, [&fills] { ++fills; }), TextImportStatus::Imported);
    EXPECT_EQ(prompts.asked, QStringList{TextImportTexts::AskImport});
    EXPECT_EQ(fills, 1);
    EXPECT_TRUE(host.calls.contains(QStringLiteral("SetModified(true)")));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("ShowCategory(%1)").arg(ViewAllArticles)));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("BuildCategoryControls")));
    const QList<PDaten> r = records();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0]->Inventarnr(), "1");  // sorted
    EXPECT_EQ(r[0]->Text()->Text, "a\r\n");
    EXPECT_EQ(collection().FirstRecord, r[0]);
    // The next new article goes on from the highest imported number.
    EXPECT_EQ(host.state.HighestInventoryNumber, 2);

    prompts.confirm = false;
    prompts.asked.clear();
    EXPECT_EQ(ImportTextFile(path, host, prompts), TextImportStatus::Cancelled);
    EXPECT_EQ(records().size(), 2);
}

// Bytes that no text holds, as pictures and random data have them.
QByteArray randomBytes(qsizetype size, quint32 seed)
{
    std::mt19937 random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(random() & 0xFF);
    return bytes;
}

TEST_F(TextImportTest, FilesTheImportCannotReadSayWhyAndAddNothing)
{
    QByteArray utf16("\xFF\xFE");
    for (char c : QByteArray("Modell;Kategorie\r\nA;Pkw\r\n"))
        utf16.append(c).append('\0');
    QByteArray bareUtf16;
    for (char c : QByteArray("Modell;Kategorie\r\n"))
        bareUtf16.append('\0').append(c);
    // A JPEG's header, then what its compressed picture looks like.
    const QByteArray jpeg = QByteArray::fromHex("FFD8FFE000104A46494600010101004800480000FFDB004300")
        + randomBytes(20000, 2);
    QByteArray controls;
    while (controls.size() < 3000)
        controls += "Modell;\x01\x02\x03\x04;Kategorie\x1B\x7F\r\n";
    // A NUL past the first lines, after records that run across line ends:
    // the message counts the file's lines.
    QByteArray lateNul = "Inventarnummer;Text\r\n";
    for (int i = 1; i <= 2000; ++i)
        lateNul += QByteArray::number(i) + ";\"Notiz Zeile 1\r\nNotiz Zeile 2\"\r\n";
    lateNul += QByteArray("4711;a\0b\r\n", 10);
    const struct { const char *name; QByteArray bytes; const char *reason; } cases[] = {
        {"utf16.txt", utf16, "UTF-16"},
        {"utf16ohne.txt", bareUtf16, "UTF-16"},
        {"mac.txt", "Modell;Kategorie\rA;Pkw\rB;Lkw\r", "Wagenrücklauf"},
        // One LF, in a quoted cell, among lines that end with a CR alone.
        {"macmitlf.txt", "Kurzbeschreibung;Kategorie;Preis;Text\r1;Pkw;12,50;\"Zeile 1\nZeile 2\"\r2;Pkw;8,00;kurz\r"
                         "3;Pkw;5,00;\r", "Wagenrücklauf"},
        {"zufall.csv", randomBytes(2 << 20, 1), "keine Textdatei"},
        {"bild.csv", jpeg, "keine Textdatei"},
        {"steuer.csv", controls, "keine Textdatei"},
        {"null.csv", lateNul, "Zeile 4.002 der Datei enthält ein Nullzeichen"},
        {"leer.csv", "", "leer"},
        {"blank.csv", "\r\n \t\r\n\r\n", "leer"},
        {"nurbom.csv", "\xEF\xBB\xBF", "leer"},  // a byte-order mark and nothing else
    };
    TempDataFolder folder;
    FakeDataFileHost host;
    for (const auto &c : cases) {
        prompts.asked.clear();
        EXPECT_EQ(ImportTextFile(writeFile(folder, QString::fromLatin1(c.name), c.bytes), host, prompts),
                  TextImportStatus::Failed)
            << c.name;
        ASSERT_EQ(prompts.asked.size(), 2) << c.name;
        EXPECT_TRUE(prompts.asked[1].contains(QString::fromUtf8(c.reason))) << prompts.asked[1].toStdString();
        EXPECT_TRUE(prompts.asked[1].endsWith(QStringLiteral("Es wurden keine Artikel eingefügt.")));
        EXPECT_TRUE(records().isEmpty());
    }
    EXPECT_TRUE(prompts.unknownHeaders.isEmpty());
    EXPECT_TRUE(prompts.categoryQuestions.isEmpty());

    // Only memory limits the size: a file whose articles would not fit is
    // refused before anything is imported, one that fits is read.
    const QString small = writeFile(folder, QStringLiteral("klein.csv"), "Modell;Kategorie\r\nA;Pkw\r\nB;Pkw\r\n");
    const ImportText refused = ImportText::read(small, 100);
    EXPECT_EQ(refused.problem(), ImportText::Problem::TooLarge);
    EXPECT_TRUE(refused.problemMessage().startsWith(QStringLiteral("Die Datei ist zu groß für den Import")));
    EXPECT_EQ(ImportText::read(small, 1 << 20).problem(), ImportText::Problem::None);
    EXPECT_EQ(ImportText::read(small, std::nullopt).recordCount(), 3);

    prompts.asked.clear();
    EXPECT_EQ(ImportTextFile(folder.filePath(QStringLiteral("fehlt.csv")), host, prompts), TextImportStatus::Failed);
    EXPECT_EQ(prompts.asked.value(1), QStringLiteral("Die Datei %1 kann nicht geöffnet werden.\n\nGrund: Die Datei oder "
                                                     "der Ordner existiert nicht.")
                                          .arg(folder.filePath(QStringLiteral("fehlt.csv"))));
    EXPECT_TRUE(host.calls.isEmpty());
}

// A spreadsheet writes a cell with Alt+Enter line breaks quoted across
// lines; the note keeps its lines, other texts get blanks.
TEST_F(TextImportTest, CellsWithLineBreaksComeInWhole)
{
    TempDataFolder folder;
    const QString path = writeFile(folder, QStringLiteral("tabelle.csv"),
                                   "Inventarnummer;Kategorie;Kurzbeschreibung;Text\r\n"
                                   "1;Pkw;\"K\xE4" "fer\nCabrio\";\"Notiz Zeile 1\nNotiz Zeile 2\"\r\n"
                                   "2;Lkw;Blitz;\"eine \"\"Notiz\"\"\r\nmit; Semikolon\r\n\r\nnach Leerzeile\r\n\"\r\n"
                                   "3;Pkw;;einfach\r\n");
    FakeDataFileHost host;
    ASSERT_EQ(ImportTextFile(path, host, prompts), TextImportStatus::Imported);
    EXPECT_EQ(prompts.asked, QStringList{TextImportTexts::AskImport});
    QList<PDaten> r = records();
    ASSERT_EQ(r.size(), 3);
    std::sort(r.begin(), r.end(), [](PDaten a, PDaten b) { return a->Inventarnr() < b->Inventarnr(); });
    EXPECT_EQ(r[0]->Beschreibung(), "K\xE4" "fer Cabrio");
    EXPECT_EQ(r[0]->Text()->Text, "Notiz Zeile 1\r\nNotiz Zeile 2\r\n");
    EXPECT_EQ(r[0]->Kategorie, 1);
    EXPECT_EQ(r[1]->Text()->Text, "eine \"Notiz\"\r\nmit; Semikolon\r\n\r\nnach Leerzeile\r\n");
    EXPECT_EQ(r[1]->Kategorie, 2);
    EXPECT_EQ(r[2]->Inventarnr(), "3");
    EXPECT_EQ(r[2]->Text()->Text, "einfach\r\n");
}

// A file of some megabytes hands its memory back while it is imported,
// from its end; every article still comes in whole, the first as the last.
TEST_F(TextImportTest, LargeFileComesInWhole)
{
    constexpr int Rows = 40000;
    QByteArray file = "Inventarnummer;Kategorie;Kurzbeschreibung;Text\r\n";
    for (int i = 1; i <= Rows; ++i) {
        const QByteArray number = QByteArray::number(i);
        file += number + ";Pkw;" + QByteArray(60, char('a' + i % 26)) + ";";
        file += i % 7 == 0 ? "\"Notiz " + number + "\nzweite Zeile\"\r\n" : "Notiz " + number + "\r\n";
    }
    ASSERT_GT(file.size(), 3 << 20);
    const TextImportOutcome outcome = ImportTextLines(ImportText::fromBytes(file), prompts, {});
    EXPECT_EQ(outcome.Added, Rows);
    EXPECT_TRUE(prompts.asked.isEmpty());
    int i = Rows;  // the last line comes in first
    for (PDaten r : records()) {
        const QByteArray number = QByteArray::number(i);
        ASSERT_EQ(r->Inventarnr(), number);
        ASSERT_EQ(r->Beschreibung(), QByteArray(60, char('a' + i % 26))) << i;
        ASSERT_EQ(r->Text()->Text, i % 7 == 0 ? "Notiz " + number + "\r\nzweite Zeile\r\n" : "Notiz " + number + "\r\n");
        --i;
    }
    EXPECT_EQ(i, 0);
}

// A plain file of 19 columns, 10,000 lines, that never quotes: a quote
// typed in front of a value at line 5,000 and an inch mark at the end of
// one at line 7,000 stay characters, and every line is an article.
TEST_F(TextImportTest, StrayQuoteAndInchMarkSwallowNoLines)
{
    constexpr int Rows = 10000;
    std::vector<int> elements;  // the first 19 text columns
    for (int element = 0; element < TextColumns::Count && elements.size() < 19; ++element) {
        if (TextColumns::textField(element))
            elements.push_back(element);
    }
    ASSERT_EQ(elements.size(), 19u);
    const auto value = [](int row, size_t column) {
        QByteArray v = "r" + QByteArray::number(row) + "c" + QByteArray::number(qulonglong(column));
        if (row == 5000 && column == 3)
            v.prepend('"');
        if (row == 7000 && column == 8)
            v.append(" 15\"");
        return v;
    };
    QByteArray file;
    for (int element : elements)
        file += Cp1252Bytes(ImportElementList[size_t(element)]) + ';';
    file.chop(1);
    file += "\r\n";
    for (int row = 1; row <= Rows; ++row) {
        for (size_t column = 0; column < elements.size(); ++column)
            file += value(row, column) + (column + 1 < elements.size() ? ";" : "\r\n");
    }
    prompts.categories = {CategoryAnswer{-1, true}};
    EXPECT_EQ(ImportTextLines(ImportText::fromBytes(file), prompts, {}).Added, Rows);
    int row = Rows;  // the last line comes in first
    for (PDaten r : records()) {
        for (size_t column = 0; column < elements.size(); ++column)
            ASSERT_EQ(r->textField(*TextColumns::textField(elements[column])), value(row, column)) << row;
        --row;
    }
    EXPECT_EQ(row, 0);
}

TEST_F(TextImportTest, Utf8FilesAreReadAsUtf8)
{
    const QByteArray cp1252("Modell;Kategorie;Hersteller\r\nK\xE4" "fer;Pkw;\x80 Wiking\r\n");
    const struct { const char *name; QByteArray bytes; QByteArray modell; QByteArray hersteller; } cases[] = {
        {"bom.csv", "\xEF\xBB\xBF" + QStringLiteral("Modell;Kategorie;Hersteller\r\nKäfer;Pkw;€ Łódź").toUtf8(),
         "K\xE4" "fer", "\x80 ?\xF3" "d?"},
        {"ohne.csv", QStringLiteral("Modell;Kategorie;Hersteller\nKäfer;Pkw;Straße").toUtf8(), "K\xE4" "fer", "Stra\xDF" "e"},
        {"ansi.csv", cp1252, "K\xE4" "fer", "\x80 Wiking"},
        // U+FEFF, invisible, is left out wherever it stands: in names, in a
        // header and in a category, which it would otherwise leave unknown.
        {"unsichtbar.csv",
         QStringLiteral("\uFEFF\uFEFFModell;\uFEFFKategorie;Hersteller\uFEFF\r\n"
                        "K\uFEFFäfer;\uFEFFPkw;\uFEFF€ Wiking\uFEFF\r\n").toUtf8(),
         "K\xE4" "fer", "\x80 Wiking"},
    };
    TempDataFolder folder;
    for (const auto &c : cases) {
        resetCollection();
        addCategory("Pkw");
        FakeDataFileHost host;
        ASSERT_EQ(ImportTextFile(writeFile(folder, QString::fromLatin1(c.name), c.bytes), host, prompts),
                  TextImportStatus::Imported);
        ASSERT_EQ(records().size(), 1) << c.name;
        EXPECT_EQ(records().first()->Modell(), c.modell) << c.name;
        EXPECT_EQ(records().first()->Hersteller(), c.hersteller) << c.name;
    }
    EXPECT_TRUE(ImportText::fromBytes("a;b\r\n\xC3\xA4").wasUtf8());
    EXPECT_FALSE(ImportText::fromBytes("a;b\r\n\xC3").wasUtf8());
    EXPECT_FALSE(ImportText::fromBytes("a;b\r\nplain").wasUtf8());
}

} // namespace
