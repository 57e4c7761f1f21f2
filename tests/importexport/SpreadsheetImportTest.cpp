// Files a collector's spreadsheet writes: money cells formatted as currency,
// dates with two-digit years, saved in UTF-8 or Windows-1252.

#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DayNumbers.h"
#include "FakeClock.h"
#include "FormInput.h"
#include "Formatting.h"
#include "InputParsing.h"
#include "RealisticArticles.h"
#include "RegionalVariants.h"
#include "ScriptedPrompts.h"
#include "TextColumns.h"
#include "TextExport.h"
#include "TextImport.h"

#include <QBuffer>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace RV = RegionalVariants;

const QDate Today(2026, 6, 15);

double day(int year, int month, int day)
{
    return DayNumbers::fromDate(QDate(year, month, day));
}

double stamp(int year, int month, int day, int hour, int minute)
{
    return DayNumbers::fromDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute)));
}

QByteArray encoded(const QString &text, bool utf8)
{
    return utf8 ? text.toUtf8() : Cp1252Codec::fromUnicode(text);
}

class SpreadsheetImportTest : public ::testing::Test
{
protected:
    SpreadsheetImportTest() : clock(QDateTime(Today, QTime(12, 0))) {}
    ~SpreadsheetImportTest() override { collection().Clear(); }

    FakeClock clock;
};

// Each cell read under its region, in a file of one article: the value the
// cell shows, or 0 for money that is no number, without any message. A
// money cell typed into the record form gives the same number.
TEST_F(SpreadsheetImportTest, CellsReadAsTheyShow)
{
    enum Column { Value, Purchase, Created };
    struct Case
    {
        const char *locale;
        Column column;
        const char16_t *cell;
        double expected;
        bool utf8 = false;
        // Cells in front of the value, under "Kurzbeschreibung" and
        // "Ausführung", as the file holds them.
        const char16_t *leading = nullptr;
    };
    const Case cases[] = {
        // Money with a currency at either end, blanks beside it.
        {"de_DE", Value, u"49,50 €", 49.5},
        {"de_DE", Value, u"1.358.024,68 €", 1358024.68},
        {"de_DE", Value, u"1.358.024,68\u00A0€", 1358024.68, true},
        {"de_DE", Value, u"€ 12,50", 12.5},
        {"de_DE", Value, u"€12,50", 12.5},
        {"de_DE", Value, u"-1.234,50 €", -1234.5},
        {"de_DE", Value, u"-€ 5,00", -5},
        {"de_DE", Value, u"12,50 EUR", 12.5},
        {"de_DE", Value, u"eur 7", 7},
        {"de_DE", Value, u"12,50 DM", 12.5},          // the collection's currency
        {"de_DE", Value, u"ca. 50 €", 0},
        {"de_DE", Value, u"50 € 20", 0},
        {"de_DE", Value, u"€", 0},
        {"de_DE", Value, u"12,50 $", 0},              // no currency of this collection or region
        {"en_US", Value, u"$1,358,024.68", 1358024.68},
        {"en_US", Value, u"-$5.00", -5},
        {"en_US", Value, u"1.358.024,68 €", 1358024.68},
        {"de_CH", Value, u"CHF 1\u2019358\u2019024.68", 1358024.68, true},
        {"sv_SE", Value, u"1\u00A0358\u00A0024,68 kr", 1358024.68, true},
        {"fr_FR", Value, u"1\u202F358\u202F024,68\u00A0€", 1358024.68, true},
        // Marks that can only group thousands; one alone stays a decimal.
        {"de_DE", Value, u"1.234.567", 1234567},
        {"de_DE", Value, u"1,234,567", 1234567},
        {"en_US", Value, u"1,234,567", 1234567},
        {"de_DE", Value, u"1.234", 1.234},
        {"en_US", Value, u"1,234", 1.234},
        {"de_DE", Value, u"1.234.50", 1234.5},        // a comma file's escaped decimal comma
        {"de_DE", Value, u"1.2.3", 12.3},
        {"de_DE", Value, u"12 50", 0},                // a blank groups three digits or nothing
        // With a currency beside it, one kind of mark in groups of three
        // groups thousands: a currency format without decimals. The
        // region's decimal mark stays a decimal mark.
        {"de_DE", Value, u"1.234 €", 1234},
        {"de_DE", Value, u"12.345 €", 12345},
        {"de_DE", Value, u"0,500 €", 0.5},
        {"de_DE", Value, u"1,500 €", 1.5},
        {"de_DE", Value, u"2,250 €", 2.25},
        {"de_DE", Value, u"1.234,5 €", 1234.5},
        {"de_AT", Value, u"€ 12.345", 12345},
        {"en_US", Value, u"$1,234", 1234},
        {"en_US", Value, u"$1.500", 1.5},
        {"en_US", Value, u"1,234,567 USD", 1234567},
        // Dashes after the decimal mark: no decimals, so the marks before
        // it group thousands (a spreadsheet's "#.##0,-- €").
        {"de_DE", Value, u"1.234,-", 1234},
        {"de_DE", Value, u"12.345,-", 12345},
        {"de_DE", Value, u"850,-- €", 850},
        {"de_DE", Value, u"2.499,-- €", 2499},
        {"de_DE", Value, u"12,--", 12},
        {"en_US", Value, u"$1,234.--", 1234},
        {"de_CH", Value, u"CHF 1'234.--", 1234},
        {"de_DE", Value, u"1.23,-", 0},
        // Either apostrophe groups where the region groups with one.
        {"de_CH", Value, u"1'234.50", 1234.5},
        {"de_CH", Value, u"12'345'678.90", 12345678.9},
        {"de_CH", Value, u"12’345’678.90", 12345678.9},
        {"de_CH", Value, u"Fr. 1'234.–", 1234},
        {"de_CH", Value, u"CHF 1'234", 1234},
        {"de_CH", Value, u"1'23.50", 0},
        {"de_DE", Value, u"12'5", 12.5},              // elsewhere a typed decimal mark
        {"de_DE", Value, u"(12,50 €)", 0},            // an accountant's brackets
        // The typographers' minus sign and the dashes set for one; the en
        // dash has a byte of its own in Windows-1252.
        {"de_DE", Value, u"−12,50", -12.5, true},
        {"de_DE", Value, u"–12,50 €", -12.5},
        {"de_DE", Value, u"–12,50 €", -12.5, true},
        {"de_DE", Value, u"€ ‒12,50", -12.5, true},
        {"sv_SE", Value, u"−1 234,50 kr", -1234.5, true},
        {"fr_FR", Value, u"−1 234,50 €", -1234.5, true},
        // U+FEFF, invisible, before or inside an amount of a UTF-8 file.
        {"de_DE", Value, u"\uFEFF12,50", 12.5, true},
        {"de_DE", Value, u"\uFEFF12,50 €", 12.5, true},
        {"de_DE", Value, u"1.2\uFEFF34,50\uFEFF €\uFEFF", 1234.5, true},
        {"de_CH", Value, u"\uFEFFCHF 1\u2019234.50", 1234.5, true},
        {"de_CH", Value, u"Fr.\uFEFF 1'234.\uFEFF–", 1234, true},
        {"en_US", Value, u"\uFEFF$1,234.50", 1234.5, true},
        {"en_US", Value, u"-\uFEFF$\uFEFF5.00", -5, true},
        // Two-digit years: this century, or the one before when that would
        // put a purchase or a stamp in a year after this one.
        {"de_DE", Purchase, u"24.07.98", day(1998, 7, 24)},
        {"de_DE", Purchase, u"01.01.65", day(1965, 1, 1)},
        {"de_DE", Purchase, u"15.06.26", day(2026, 6, 15)},
        {"de_DE", Purchase, u"31.12.26", day(2026, 12, 31)},
        {"de_DE", Purchase, u"01.01.27", day(1927, 1, 1)},
        {"de_DE", Purchase, u"29.02.28", day(1928, 2, 29)},
        {"de_DE", Purchase, u"01.03.05", day(2005, 3, 1)},
        {"de_DE", Purchase, u"01.01.2030", day(2030, 1, 1)},  // four digits are what they say
        {"en_US", Purchase, u"7/24/98", day(1998, 7, 24)},
        {"sv_SE", Purchase, u"98-07-24", day(1998, 7, 24)},
        {"de_DE", Created, u"24.07.98 14:03", stamp(1998, 7, 24, 14, 3)},
        {"de_DE", Created, u"16.06.26 08:00", stamp(2026, 6, 16, 8, 0)},
        {"en_US", Created, u"7/24/76 2:03 PM", stamp(1976, 7, 24, 14, 3)},
        // Quotes in the cells before: a spreadsheet's quoted cells are one
        // cell each, quotes typed into a file that never quotes are text.
        {"de_DE", Value, u"12,50 €", 12.5, false, u"\"Sonderserie;Felgen 15\""},
        {"de_DE", Value, u"12,50 €", 12.5, false, u"\"Sonderserie; Felgen 15\";"},
        {"de_DE", Value, u"12,50 €", 12.5, false, u"\"Sonderserie\nFelgen 15\";"},
        {"de_DE", Value, u"12,50 €", 12.5, true, u"Blitz;\"Felgen;\r\n15 Zoll\""},
    };
    const char16_t *headers[] = {u"Schätzwert", u"Kaufdatum", u"Erstellt am"};
    for (const Case &c : cases) {
        // As written: fromUtf16() would take a leading U+FEFF for a byte-order mark.
        const QString cell = QStringView(c.cell).toString();
        SCOPED_TRACE(std::string(c.locale) + " " + cell.toStdString()
                     + (c.leading ? " after " + QString::fromUtf16(c.leading).toStdString() : std::string()));
        const RV::Scope region(RV::Of(QLatin1String(c.locale)));
        RealisticArticles::InstallCategories(collection());
        collection().Currency = "DM";
        const QString leading = c.leading ? QString::fromUtf16(c.leading) + QLatin1Char(';') : QString();
        const QString file = (c.leading ? QStringLiteral("Kurzbeschreibung;Ausführung;") : QString())
                             + QString::fromUtf16(headers[c.column]) + QStringLiteral(";Kategorie;Modell\r\n")
                             + leading + cell + QStringLiteral(";Pkw;m\r\n");
        ScriptedPrompts prompts;
        const TextImportOutcome outcome =
            ImportTextLines(ImportText::fromBytes(encoded(file, c.utf8)), prompts, ColumnLayout{});
        ASSERT_EQ(outcome.Added, 1);
        EXPECT_TRUE(prompts.asked.isEmpty()) << prompts.asked.join(QLatin1Char('\n')).toStdString();
        const TDaten &r = *collection().RecordListHead;
        const double read = c.column == Value ? r.Schaetzwert : c.column == Purchase ? r.Kaufdatum : r.Erstellt;
        EXPECT_NEAR(read, c.expected, 1e-8);
        if (c.column == Value) {
            EXPECT_EQ(InputParsing::amount(cell).value_or(0.0), read) << "typed";
        }
    }
}

// A two-digit year typed into the record form and imported on the same day
// gives the same date, by the program's clock.
TEST_F(SpreadsheetImportTest, TwoDigitYearReadAsTheRecordFormReadsIt)
{
    clock.set(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    const QString typed = QStringLiteral("31.12.26");
    const FormInput::DateInput form = FormInput::NormalizeDateInput(typed, InputParsing::currentYear());
    EXPECT_EQ(form.text, QStringLiteral("31.12.2026"));

    RealisticArticles::InstallCategories(collection());
    ScriptedPrompts prompts;
    const QString file = QStringLiteral("Kaufdatum;Kategorie;Modell\r\n") + typed + QStringLiteral(";Pkw;m\r\n");
    ASSERT_EQ(ImportTextLines(ImportText::fromBytes(encoded(file, false)), prompts, ColumnLayout{}).Added, 1);
    EXPECT_EQ(collection().RecordListHead->Kaufdatum, day(2026, 12, 31));
    EXPECT_EQ(Formatting::date(collection().RecordListHead->Kaufdatum), form.text);
}

// ---- The program's export, opened in a spreadsheet and saved again.

constexpr int MoneyColumns[] = {18, 19, 20, 21, 36, 37};

double moneyOf(const TDaten &r, int column)
{
    switch (column) {
    case 18: return r.Preis;
    case 19: return r.Stueck * r.Preis;
    case 20: return r.Kaufpreis;
    case 21: return r.Stueck * r.Kaufpreis;
    case 36: return r.Schaetzwert;
    default: return r.Stueck * r.Schaetzwert;
    }
}

// A two-digit year brings back a date of the hundred years up to this one;
// a date outside them keeps its four digits, as its collector wrote it.
bool twoDigitsCarry(double dayNumber)
{
    const QDate date = DayNumbers::toDate(dayNumber);
    return date.isValid() && date.year() <= Today.year() && date.year() > Today.year() - 100;
}

// The date in front of a cell's first blank with its four-digit year cut
// to the last two digits.
QString withTwoDigitYear(const QString &cell, QChar dateSeparator)
{
    const qsizetype blank = cell.indexOf(QLatin1Char(' '));
    QStringList parts = cell.left(blank < 0 ? cell.size() : blank).split(dateSeparator);
    for (QString &part : parts) {
        if (part.size() == 4)
            part = part.right(2);
    }
    return parts.join(dateSeparator) + (blank < 0 ? QString() : cell.mid(blank));
}

// A cell as a spreadsheet writes it: in quotes when it holds the separator
// or a quote.
QString csvCell(const QString &value, QChar separator)
{
    if (!value.contains(separator) && !value.contains(QLatin1Char('"')))
        return value;
    QString quoted = value;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The exported lines re-written as the spreadsheet saves them: money cells
// in the region's currency format, dates with two-digit years.
QString resaved(const QByteArray &exported, char separator, const std::vector<const TDaten *> &articles)
{
    const ImportText text = ImportText::fromBytes(exported);
    const QChar dateSeparator = RegionalSettings::current().dateSeparator;
    QStringList lines{Cp1252Codec::toUnicode(text.record(0))};
    std::vector<QByteArrayView> fields;
    std::string scratch;
    for (qsizetype line = 1; line < text.recordCount(); ++line) {
        if (text.record(line).isEmpty())
            continue;
        const TDaten &article = *articles.at(size_t(line - 1));
        text.cut(line, TextColumns::Count, fields, scratch);
        QStringList cells;
        for (int column = 0; column < int(fields.size()); ++column) {
            QString cell = Cp1252Codec::toUnicode(fields[size_t(column)]);
            if (std::find(std::begin(MoneyColumns), std::end(MoneyColumns), column) != std::end(MoneyColumns))
                cell = Formatting::money(moneyOf(article, column));
            else if (column == 23 || column == 80 || column == 81) {
                const double date = column == 23 ? article.Kaufdatum : column == 80 ? article.Erstellt : article.Geaendert;
                if (twoDigitsCarry(std::floor(date)))
                    cell = withTwoDigitYear(cell, dateSeparator);
            }
            cells << csvCell(cell, QLatin1Char(separator));
        }
        lines << cells.join(QLatin1Char(separator));
    }
    return lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
}

// The round trip that a collector takes: export, open in a spreadsheet,
// save with its formats, import. Every article comes back with its amounts
// and dates, under every region, separator and encoding.
TEST_F(SpreadsheetImportTest, ExportResavedBySpreadsheetComesBackWithAmountsAndDates)
{
    constexpr int Articles = 300;
    const char separators[] = {';', ',', '\t'};
    int round = 0;
    for (const RV::Variant &variant : RV::All()) {
        const RV::Scope region(variant.settings);
        const char separator = separators[round % 3];
        const bool utf8 = round++ % 2 == 0;
        SCOPED_TRACE(variant.name.toStdString() + " separator " + separator + (utf8 ? " UTF-8" : " Windows-1252"));

        CollectionState originals;
        RealisticArticles::Fill(originals, Articles, 21);
        std::vector<const TDaten *> articles;
        for (PDaten r = originals.RecordListHead; r; r = r->GetNext())
            articles.push_back(r);

        RealisticArticles::Fill(collection(), Articles, 21);
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        ASSERT_TRUE(WriteTextExport(file, separator));
        const QString sheet = resaved(file.data(), separator, articles);
        ASSERT_TRUE(sheet.contains(Formatting::money(1.0e7)));  // one of the amounts, grouped twice
        // A region whose currency format the code page lacks is saved in UTF-8.
        const bool asUtf8 = utf8 || !Cp1252Codec::unencodable(sheet).isEmpty();

        collection().ClearRecords();
        ScriptedPrompts prompts;
        const TextImportOutcome outcome =
            ImportTextLines(ImportText::fromBytes(encoded(sheet, asUtf8)), prompts, ColumnLayout{});
        EXPECT_FALSE(outcome.DatesFailed);
        EXPECT_TRUE(prompts.asked.isEmpty()) << prompts.asked.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(collection().RecordCount(), Articles);

        // The import takes lines from the last, so the order is reversed.
        std::vector<PDaten> back;
        for (PDaten r = collection().RecordListHead; r; r = r->GetNext())
            back.insert(back.begin(), r);
        for (size_t i = 0; i < articles.size(); ++i) {
            const TDaten &original = *articles[i];
            const TDaten &read = *back[i];
            SCOPED_TRACE("article " + std::to_string(i + 1));
            for (int column : {18, 20, 36}) {
                EXPECT_EQ(Formatting::number(moneyOf(read, column)), Formatting::number(moneyOf(original, column)))
                    << "column " << column;
            }
            const double purchase =
                original.Kaufdatum == DayNumbers::NoDate ? original.Kaufdatum : std::floor(original.Kaufdatum);
            EXPECT_EQ(read.Kaufdatum, purchase);
            EXPECT_NEAR(read.Erstellt, original.Erstellt, 1e-8);
            EXPECT_NEAR(read.Geaendert, original.Geaendert, 1e-8);
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

} // namespace
