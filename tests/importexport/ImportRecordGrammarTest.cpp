#include "ImportRecordGrammar.h"

#include <QByteArray>

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The fields of a line cut at every separator, one at its end not counted;
// whether that fits a header of `header` fields.
bool fitsOnItsOwn(QByteArrayView line, qsizetype header)
{
    if (line.endsWith('\r'))
        line.chop(1);
    const qsizetype fields = 1 + line.count(';');
    const bool trailing = fields > 1 && line.endsWith(';');
    return fields - trailing == header || (trailing && fields == header);
}

// A quote that is not one of two.
bool holdsLoneQuote(QByteArrayView line)
{
    for (qsizetype at = 0; at < line.size(); ++at) {
        if (line[at] != '"')
            continue;
        if (at + 1 < line.size() && line[at + 1] == '"')
            ++at;
        else
            return true;
    }
    return false;
}

} // namespace

// Texts of separators, quotes, line ends and letters in every order: each
// record is cut into as many fields as were counted when it was found, so
// that cutting never takes a quote for the start of a quoted field where
// finding took it for a character (every later value would move a column).
// A record joined across line ends has the header's number of fields, and
// no line that fits the header on its own vanishes into another record's
// quoted field: such a line holds the quote that closes the field. A
// joined record whose first line fits on its own never ends on a line that
// fits on its own: those are two articles.
TEST(ImportRecordGrammarTest, RecordsAreCutAsTheyWereFound)
{
    std::mt19937 random(5);
    const char bytes[] = {'a', ';', '"', '\n', '\r', ';', '"', 'b'};
    std::vector<QByteArrayView> fields;
    std::string scratch;
    for (int round = 0; round < 200000; ++round) {
        QByteArray text = QByteArray("h;h;h;h;h").left(1 + 2 * int(random() % 4)) + (random() % 2 ? "\r\n" : "\n");
        for (int n = int(random() % 80); n > 0; --n)
            text += bytes[random() % sizeof(bytes)];
        ImportRecordGrammar grammar(text, ';');
        for (qsizetype start = 0; start < text.size();) {
            const ImportRecordGrammar::Extent e = start == 0 ? grammar.header(0, 105) : grammar.record(start);
            ASSERT_TRUE(start <= e.end && e.end <= e.lineEnd);
            ImportRecordGrammar::cut(QByteArrayView(text).sliced(start, e.end - start), ';', e.quoted, 1000, fields,
                                     scratch);
            const std::string shown =
                QByteArray(text).replace('\r', "\\r").replace('\n', "\\n").toStdString() + " at " + std::to_string(start);
            if (e.fields >= 0) {
                ASSERT_EQ(qsizetype(fields.size()), e.fields) << shown;
            }
            if (start > 0 && e.lines > 1) {
                const QByteArrayView record = QByteArrayView(text).sliced(start, e.end - start);
                const qsizetype header = grammar.headerFields();
                ASSERT_TRUE(e.fields == header || (e.fields + 1 == header && record.endsWith(';'))) << shown;
                const qsizetype firstEnd = text.indexOf('\n', start);
                const bool firstFits = fitsOnItsOwn(QByteArrayView(text).sliced(start, firstEnd - start), header);
                // The lines after its first.
                for (qsizetype line = firstEnd + 1; line <= e.lineEnd;) {
                    const qsizetype feed = text.indexOf('\n', line);
                    const qsizetype lineEnd = feed < 0 ? text.size() : feed;
                    const QByteArrayView own = QByteArrayView(text).sliced(line, lineEnd - line);
                    ASSERT_TRUE(!fitsOnItsOwn(own, header) || holdsLoneQuote(own)) << shown;
                    if (lineEnd == e.lineEnd) {
                        ASSERT_FALSE(firstFits && fitsOnItsOwn(own, header)) << shown;
                    }
                    line = lineEnd + 1;
                }
            }
            start = e.lineEnd + 1;
        }
    }
}
