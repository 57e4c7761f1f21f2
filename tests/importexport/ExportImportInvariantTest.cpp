#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DayNumbers.h"
#include "FakeClock.h"
#include "Formatting.h"
#include "ImportValues.h"
#include "RealisticArticles.h"
#include "RegionalVariants.h"
#include "ScriptedPrompts.h"
#include "TextColumns.h"
#include "TextExport.h"
#include "TextImport.h"

#include <QBuffer>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Columns the import takes no value from.
bool importIgnores(int column)
{
    switch (column) {
    case 19: case 21: case 22: case 37: case 77: case 78: case 79:
        return true;
    default:
        return false;
    }
}

QByteArray exportBytes(char separator)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WriteTextExport(file, separator));
    return file.data();
}

// What a text becomes on its way: line breaks made blanks, the separator
// replaced, blanks at the ends trimmed by the import.
QByteArray expectedText(QByteArrayView text, char separator)
{
    QByteArray t = text.toByteArray();
    t.replace('\r', ' ').replace('\n', ' ');
    return ImportValues::Trim(EscapeFieldValue(t, separator)).toByteArray();
}

QByteArray amountText(double value)
{
    return Formatting::number(value, 2).toUtf8();
}

// The export writes a purchase date without its time of day, which older
// files may hold.
double purchaseDay(double dayNumber)
{
    return dayNumber == DayNumbers::NoDate ? dayNumber : std::floor(dayNumber);
}

// Compares what the import read for one column with the original article.
void expectSameColumn(const TDaten &original, const TDaten &back, int column, char separator)
{
    if (const auto field = TextColumns::textField(column)) {
        EXPECT_EQ(back.textField(*field), expectedText(original.textField(*field), separator));
    } else if (const quint8 *flag = TextColumns::flagField(original, column)) {
        EXPECT_EQ(*TextColumns::flagField(back, column), *flag);
    } else if (const double *amount = TextColumns::amountField(original, column)) {
        EXPECT_EQ(amountText(*TextColumns::amountField(back, column)), amountText(*amount));
    } else {
        switch (column) {
        case 1: case 2: EXPECT_EQ(back.Kategorie, original.Kategorie); break;
        case 13: EXPECT_EQ(back.Stueck, original.Stueck); break;
        case 23: EXPECT_EQ(back.Kaufdatum, purchaseDay(original.Kaufdatum)); break;
        case 35: EXPECT_EQ(back.Zustand, original.Zustand); break;
        case 39: EXPECT_EQ(back.Modellumfang, original.Modellumfang); break;
        case 80: EXPECT_NEAR(back.Erstellt, original.Erstellt, 1e-8); break;
        case 81: EXPECT_NEAR(back.Geaendert, original.Geaendert, 1e-8); break;
        case TextColumns::Note:
            ASSERT_TRUE(back.Text());
            EXPECT_EQ(back.Text()->Text, expectedText(original.Text()->Text, separator) + "\r\n");
            break;
        default: ADD_FAILURE() << "column " << column << " is not compared";
        }
    }
}

// A field as spreadsheets write it: quoted, its quotes doubled, when it
// holds the separator, a quote or a line break.
QByteArray spreadsheetField(QByteArrayView value, char separator)
{
    if (!value.contains(separator) && !value.contains('"') && !value.contains('\r') && !value.contains('\n'))
        return value.toByteArray();
    QByteArray quoted = value.toByteArray();
    quoted.replace("\"", "\"\"");
    return '"' + quoted + '"';
}

// The value trimmed by the import, each line break (CR LF, LF or CR) in
// it replaced.
QByteArray withBreaksAs(QByteArrayView value, const QByteArray &replacement)
{
    QByteArray t = ImportValues::Trim(value).toByteArray();
    t.replace("\r\n", "\n").replace('\r', '\n');
    return t.replace("\n", replacement);
}

} // namespace

// Export, then import into a new collection with the same categories: as
// many articles come back, and every column the import reads holds the
// same value as before, under every regional setting and separator.
TEST(ExportImportInvariant, ExportedArticlesComeBackWithTheirValues)
{
    FakeClock clock(QDateTime(QDate(2026, 1, 15), QTime(8, 0)));
    constexpr int Articles = 400;
    for (const RegionalVariants::Variant &variant : RegionalVariants::All()) {
        const RegionalVariants::Scope region(variant.settings);
        for (const char separator : {'\t', ';', ','}) {
            SCOPED_TRACE(variant.name.toStdString() + " separator " + separator);
            RealisticArticles::Fill(collection(), Articles, 11);
            const QByteArray exported = exportBytes(separator);

            CollectionState originals;
            RealisticArticles::Fill(originals, Articles, 11);

            collection().ClearRecords();
            ScriptedPrompts prompts;  // any question fails the test
            const TextImportOutcome outcome =
                ImportTextLines(ImportText::fromBytes(exported), prompts, ColumnLayout{});
            EXPECT_EQ(outcome.Added, Articles);
            EXPECT_FALSE(outcome.DatesFailed);
            EXPECT_TRUE(prompts.asked.isEmpty()) << prompts.asked.join(QLatin1Char('\n')).toStdString();
            ASSERT_EQ(collection().RecordCount(), Articles);
            EXPECT_EQ(outcome.HighestInventoryNumber, Articles);

            // The import takes lines from the last, so the order is reversed.
            PDaten back = collection().RecordListHead;
            std::vector<PDaten> reversed;
            for (; back; back = back->GetNext())
                reversed.insert(reversed.begin(), back);
            int article = 0;
            for (PDaten original = originals.RecordListHead; original; original = original->GetNext(), ++article) {
                for (int column = 0; column < TextColumns::Count; ++column) {
                    if (importIgnores(column))
                        continue;
                    SCOPED_TRACE("article " + std::to_string(article) + ", column " + std::to_string(column));
                    expectSameColumn(*original, *reversed[size_t(article)], column, separator);
                    if (::testing::Test::HasFailure())
                        return;
                }
            }
        }
    }
    collection().Clear();
}

// The same articles in a spreadsheet's file, whose cells hold their line
// breaks: the notes come back with every line, the other texts with a
// blank for each break, under every separator.
TEST(ExportImportInvariant, SpreadsheetCellsKeepTheirLines)
{
    FakeClock clock(QDateTime(QDate(2026, 1, 15), QTime(8, 0)));
    constexpr int Articles = 400;
    const std::array<int, 5> columns{0, 2, 33, 16, 27};  // Inventarnummer, Kategorie, Modell, Kurzbeschreibung, Ausführung
    const std::array<TextField, 3> texts{TextField::Modell, TextField::Beschreibung, TextField::Ausfuehrung};
    for (const char separator : {'\t', ';', ','}) {
        SCOPED_TRACE(std::string("separator ") + separator);
        RealisticArticles::Fill(collection(), Articles, 7);
        QByteArray file;
        for (int column : columns)
            file += Cp1252Bytes(ImportElementList[size_t(column)]) + separator;
        file += "Text\r\n";
        for (PDaten r = collection().RecordListHead; r; r = r->GetNext()) {
            file += spreadsheetField(r->Inventarnr(), separator) + separator;
            file += spreadsheetField(collection().Categories[size_t(r->Kategorie - 1)]->Name, separator) + separator;
            for (TextField field : texts)
                file += spreadsheetField(r->textField(field), separator) + separator;
            file += spreadsheetField(r->Text()->Text, separator) + "\r\n";
        }

        CollectionState originals;
        RealisticArticles::Fill(originals, Articles, 7);
        collection().ClearRecords();
        ScriptedPrompts prompts;  // any question fails the test
        const TextImportOutcome outcome = ImportTextLines(ImportText::fromBytes(file), prompts, ColumnLayout{});
        EXPECT_EQ(outcome.Added, Articles);
        EXPECT_TRUE(prompts.asked.isEmpty()) << prompts.asked.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(collection().RecordCount(), Articles);

        std::vector<PDaten> reversed;
        for (PDaten back = collection().RecordListHead; back; back = back->GetNext())
            reversed.insert(reversed.begin(), back);
        size_t article = 0;
        for (PDaten original = originals.RecordListHead; original; original = original->GetNext(), ++article) {
            SCOPED_TRACE("article " + std::to_string(article));
            const TDaten &back = *reversed[article];
            EXPECT_EQ(back.Inventarnr(), original->Inventarnr());
            EXPECT_EQ(back.Kategorie, original->Kategorie);
            for (TextField field : texts)
                EXPECT_EQ(back.textField(field), withBreaksAs(original->textField(field), " "));
            EXPECT_EQ(back.Text()->Text, withBreaksAs(original->Text()->Text, "\r\n") + "\r\n");
            if (::testing::Test::HasFailure())
                return;
        }
    }
    collection().Clear();
}

// The program's export of 10,000 articles, a quote typed into the file in
// front of one article's short description and an inch mark after a model
// four lines further down: every article comes back, the two with the
// characters typed, whichever separator the export used.
TEST(ExportImportInvariant, TypedQuoteAndInchMarkSwallowNoArticles)
{
    FakeClock clock(QDateTime(QDate(2026, 1, 15), QTime(8, 0)));
    const RegionalVariants::Scope region(RegionalVariants::Of(QStringLiteral("de_DE")));
    constexpr int Articles = 10000;
    const auto columnOf = [](const QString &name) {
        return qsizetype(std::find(ExportColumnOrder.begin(), ExportColumnOrder.end(), name) - ExportColumnOrder.begin());
    };
    const qsizetype description = columnOf(QStringLiteral("Kurzbeschreibung"));
    const qsizetype model = columnOf(QStringLiteral("Modell"));
    for (const char separator : {';', ',', '\t'}) {
        SCOPED_TRACE(std::string("separator ") + separator);
        RealisticArticles::Fill(collection(), Articles, 11);
        QList<QByteArray> lines = exportBytes(separator).split('\n');
        // The first line from the middle on whose stretch to the model four
        // lines down holds no quote, so that the typed ones pair up.
        qsizetype first = Articles / 2;
        const auto quoteFree = [&](qsizetype line) {
            for (qsizetype l = line; l <= line + 4; ++l) {
                if (lines[l].contains('"'))
                    return false;
            }
            return true;
        };
        while (!quoteFree(first))
            ++first;
        ASSERT_LT(first, Articles - 4);
        QList<QByteArray> quoted = lines[first].split(separator);
        ASSERT_FALSE(quoted[description].isEmpty());
        quoted[description].prepend('"');
        lines[first] = quoted.join(separator);
        QList<QByteArray> inch = lines[first + 4].split(separator);
        ASSERT_FALSE(inch[model].isEmpty());
        inch[model].append(" 15\"");
        lines[first + 4] = inch.join(separator);

        CollectionState originals;
        RealisticArticles::Fill(originals, Articles, 11);
        std::vector<PDaten> articles;
        for (PDaten r = originals.RecordListHead; r; r = r->GetNext())
            articles.push_back(r);
        TDaten &typedQuote = *articles[size_t(first - 1)];  // line 0 is the header
        typedQuote.SetBeschreibung('"' + typedQuote.Beschreibung().toByteArray());
        TDaten &typedInch = *articles[size_t(first + 3)];
        typedInch.SetModell(typedInch.Modell().toByteArray() + " 15\"");

        collection().ClearRecords();
        ScriptedPrompts prompts;  // any question fails the test
        const TextImportOutcome outcome =
            ImportTextLines(ImportText::fromBytes(lines.join('\n')), prompts, ColumnLayout{});
        EXPECT_EQ(outcome.Added, Articles);
        ASSERT_EQ(collection().RecordCount(), Articles);
        std::vector<PDaten> reversed;
        for (PDaten back = collection().RecordListHead; back; back = back->GetNext())
            reversed.push_back(back);
        std::reverse(reversed.begin(), reversed.end());
        for (size_t article = 0; article < articles.size(); ++article) {
            for (int column = 0; column < TextColumns::Count; ++column) {
                if (importIgnores(column))
                    continue;
                SCOPED_TRACE("article " + std::to_string(article) + ", column " + std::to_string(column));
                expectSameColumn(*articles[article], *reversed[article], column, separator);
                if (::testing::Test::HasFailure())
                    return;
            }
        }
    }
    collection().Clear();
}

// The export as a UTF-8 file with U+FEFF, invisible, beside every cell and
// line end, as an editor may leave it: the same articles come back as from
// the file without it, their amounts and texts alike, under every region.
TEST(ExportImportInvariant, InvisibleMarksChangeNoArticle)
{
    FakeClock clock(QDateTime(QDate(2026, 1, 15), QTime(8, 0)));
    constexpr int Articles = 200;
    const auto reexported = [&](const QString &file) {
        collection().ClearRecords();
        ScriptedPrompts prompts;  // any question fails the test
        const TextImportOutcome outcome =
            ImportTextLines(ImportText::fromBytes(file.toUtf8()), prompts, ColumnLayout{});
        EXPECT_EQ(outcome.Added, Articles);
        EXPECT_TRUE(prompts.asked.isEmpty()) << prompts.asked.join(QLatin1Char('\n')).toStdString();
        return exportBytes(';');
    };
    for (const QString &locale : RegionalVariants::Locales()) {
        SCOPED_TRACE(locale.toStdString());
        const RegionalVariants::Scope region(RegionalVariants::Of(locale));
        RealisticArticles::Fill(collection(), Articles, 11);
        const QString plain = QStringLiteral("\uFEFF") + Cp1252Codec::toUnicode(exportBytes(';'));
        QString marked = plain;
        marked.replace(QLatin1Char(';'), QStringLiteral("\uFEFF;\uFEFF"))
            .replace(QLatin1String("\r\n"), QStringLiteral("\uFEFF\r\n\uFEFF"))
            .prepend(QChar(0xFEFF));
        EXPECT_EQ(reexported(marked), reexported(plain));
    }
    collection().Clear();
}
