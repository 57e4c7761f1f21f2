#include "ImportRecordGrammar.h"

#include <QByteArray>

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Texts of separators, quotes, line ends and letters in every order: each
// record is cut into as many fields as were counted when it was found, so
// that cutting never takes a quote for the start of a quoted field where
// finding took it for a character (every later value would move a column).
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
            if (e.fields >= 0) {
                ASSERT_EQ(qsizetype(fields.size()), e.fields)
                    << QByteArray(text).replace('\r', "\\r").replace('\n', "\\n").constData() << " at " << start;
            }
            start = e.lineEnd + 1;
        }
    }
}
