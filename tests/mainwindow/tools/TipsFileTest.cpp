/*
 * Checks TipsFile, which reads the tips section of an INI-like file, together with the helpers
 * that pick the next tip and build its counter text.
 */
#include "TipsFile.h"

#include "TempDataFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(TipsFile, ReadsTheTipsSectionInLineOrderAsWindows1252)
{
    TipsFile tips;
    // The section name is matched without regard to case, other sections and comment lines are
    // skipped, and the bytes are decoded as Windows-1252; the line with the duplicate name still
    // counts, which gives three tips.
    tips.loadFromData("[Andere]\nx=y\n[tipps]\r\nB=Zweiter\r\na=Gr\xFC\xDF" "e\r\n; Kommentar\r\nA=doppelt\r\n");
    ASSERT_EQ(tips.count(), 3);
    EXPECT_EQ(tips.tipText(0), QStringLiteral("Zweiter"));
    EXPECT_EQ(tips.tipText(1), QStringLiteral("Grüße"));
    // A line is shown by its name: the first line of an equal name wins.
    EXPECT_EQ(tips.tipText(2), QStringLiteral("Grüße"));
    // Indexes outside 0 to count-1 give no value.
    EXPECT_FALSE(tips.tipText(3).has_value());
    EXPECT_FALSE(tips.tipText(-1).has_value());
}

TEST(TipsFile, MissingEmptyOrDamagedFilesGiveNoTips)
{
    TempDataFolder folder;
    TipsFile tips;
    EXPECT_FALSE(tips.load(folder.filePath("fehlt.kvb")));
    EXPECT_EQ(tips.count(), 0);

    QFile damaged(folder.filePath("kaputt.kvb"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray("\x00\xFF[Tipps\x00=\n\xFE", 9));
    damaged.close();
    // A file that exists loads even when damaged, just without tips; only a missing file makes
    // load fail.
    EXPECT_TRUE(tips.load(damaged.fileName()));
    EXPECT_EQ(tips.count(), 0);
    EXPECT_FALSE(tips.tipText(0).has_value());
}

TEST(TipsFile, TheShippedTipsAreReadable)
{
    TipsFile tips;
    // KARVELO_SHIPPED_TIPS names the shipped tips file, and every tip in it must decode without
    // replacement characters.
    ASSERT_TRUE(tips.load(QStringLiteral(KARVELO_SHIPPED_TIPS)));
    ASSERT_GE(tips.count(), 5);
    for (int i = 0; i < tips.count(); ++i) {
        const QString text = tips.tipText(i).value_or(QString());
        EXPECT_GT(text.size(), 20) << i;
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << i;
    }
    EXPECT_TRUE(tips.tipText(0)->contains(QStringLiteral("wählen")));
}

TEST(TipsFile, NextIndexStepsAndWraps)
{
    struct Case { int last, count, next; };
    const Case cases[] = {
        {9999, 3, 0},  // the setting's default: the first tip
        {0, 3, 1},
        {2, 3, 0},     // after the last the first follows
        {-1, 3, 0},
        {-7, 3, 0},    // a damaged setting
        {5, 0, 0},     // no tips at all
    };
    // Any last index outside the tips, the default included, restarts at 0; otherwise the next
    // index is last plus one, wrapping after the last tip.
    for (const Case &c : cases)
        EXPECT_EQ(NextTipIndex(c.last, c.count), c.next) << c.last << " " << c.count;
    // The counter is one-based, so index 0 of 3 reads as tip 1 of 3.
    EXPECT_EQ(TipCounterText(0, 3), "Tipp Nr. 1 (von 3)");
}

} // namespace
