#include "AmountReader.h"
#include "Cp1252Codec.h"
#include "ImportText.h"
#include "TempDataFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QString writeFile(const TempDataFolder &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// What decoding the whole text at once gives: every U+FEFF left out,
// characters the code page lacks as '?', number blanks and the minus sign
// standing in.
QByteArray decodedWhole(const QByteArray &utf8)
{
    QString text = QString::fromUtf8(utf8);
    text.remove(QChar(0xFEFF));
    for (QChar &c : text)
        c = AmountReader::codePageStandIn(c);
    return Cp1252Codec::fromUnicode(text);
}

// A UTF-8 text several times the size of a decoding piece: characters of
// two, three and four bytes (U+FEFF among them) at every position relative
// to the pieces' ends, a line longer than a piece without any ASCII byte,
// a byte-order mark at the start of such a stretch and broken sequences,
// which a mark at the file's start lets through.
TEST(ImportTextMemoryTest, TextDecodedPieceByPieceIsTheWholeTextDecoded)
{
    const QByteArray characters[] = {"\xC3\xA4", "\xE2\x82\xAC", "\xF0\x9F\x9A\x97", "\xE2\x80\xAF", "\xE2\x88\x92",
                                     "\xC5\x81", "x", "\xEF\xBB\xBF"};
    QByteArray utf8 = "\xEF\xBB\xBF" "Modell;Kategorie;Hersteller\r\n";
    for (int row = 0; utf8.size() < 4 * TextImportLimits::DecodingPiece; ++row) {
        utf8 += "Modell " + QByteArray::number(row) + ';';
        for (int k = 0; k <= row % 13; ++k)
            utf8 += characters[size_t(row + k) % std::size(characters)];
        utf8 += row % 97 == 5 ? ";\xE2\x82;\x9F\r\n" : ";Wiking\r\n";
        if (row == 2000) {
            utf8 += "Lang;\xEF\xBB\xBF";
            for (int k = 0; k < TextImportLimits::DecodingPiece; ++k)
                utf8 += characters[size_t(k) % 3];
            utf8 += "\r\n";
        }
    }
    const QList<QByteArray> expected = decodedWhole(utf8).split('\n');

    const ImportText text = ImportText::fromBytes(utf8);
    ASSERT_EQ(text.problem(), ImportText::Problem::None);
    EXPECT_TRUE(text.wasUtf8());
    ASSERT_EQ(text.recordCount(), expected.size() - 1);  // the last line end ends no record
    for (qsizetype i = 0; i < text.recordCount(); ++i)
        ASSERT_EQ(text.record(i), expected[i].chopped(1)) << "record " << i;  // without CR
}

// The file is weighed with what its articles need beside its bytes and,
// for UTF-8, with what the decoding holds at once, before it is decoded:
// the same articles in UTF-8 need a little more than in Windows-1252.
TEST(ImportTextMemoryTest, FileIsWeighedBeforeItIsDecoded)
{
    TempDataFolder folder;
    QByteArray ansi = "Modell;Kategorie\r\n";
    QByteArray utf8 = ansi;
    constexpr int Articles = 500;
    for (int row = 0; row < Articles; ++row) {
        ansi += "K\xE4" "fer " + QByteArray::number(row) + ";Pkw\r\n";
        utf8 += "K\xC3\xA4" "fer " + QByteArray::number(row) + ";Pkw\r\n";
    }
    const struct { const char *name; const QByteArray &bytes; bool utf8; } cases[] = {
        {"ansi.csv", ansi, false},
        {"utf8.csv", utf8, true},
    };
    for (const auto &c : cases) {
        const QString path = writeFile(folder, QString::fromLatin1(c.name), c.bytes);
        // The header is an article's line too.
        const qint64 articlesAndFile = c.bytes.size() + (Articles + 1) * TextImportLimits::ArticleMemory;
        const ImportText weighed = ImportText::read(path, articlesAndFile);
        EXPECT_EQ(weighed.problem(), c.utf8 ? ImportText::Problem::TooLarge : ImportText::Problem::None) << c.name;
        EXPECT_FALSE(weighed.wasUtf8()) << c.name;
        EXPECT_EQ(weighed.recordCount(), c.utf8 ? 0 : Articles + 1) << c.name;

        const ImportText read = ImportText::read(path, articlesAndFile + 4 * TextImportLimits::DecodingPiece);
        EXPECT_EQ(read.problem(), ImportText::Problem::None) << c.name;
        EXPECT_EQ(read.wasUtf8(), c.utf8) << c.name;
        EXPECT_EQ(read.record(1), "K\xE4" "fer 0;Pkw") << c.name;
    }
}

} // namespace
