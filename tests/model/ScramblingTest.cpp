#include "Scrambling.h"

#include <gtest/gtest.h>

namespace {

class ScramblingTest : public ::testing::Test
{
protected:
    ScrambleKeyGuard guard;
};

TEST_F(ScramblingTest, KeyDerivationFoldsBy255)
{
    // "ab": 0 + 98 - 2 = 96, then 96 + 97 - 1 = 192.
    EXPECT_EQ(DeriveScrambleKey("ab"), 192);
    // "zz": 122 - 2 = 120, 120 + 122 - 1 = 241.
    EXPECT_EQ(DeriveScrambleKey("zz"), 241);
    // "\xFF\xFF": 255 - 2 = 253, 253 + 255 - 1 = 507 > 255: 252.
    EXPECT_EQ(DeriveScrambleKey("\xFF\xFF"), 252);
    // "\x01\x00\x00": 0 - 3 = -3 -> 252; 252 + 0 - 2 = 250; 250 + 1 - 1 = 250.
    EXPECT_EQ(DeriveScrambleKey(QByteArray("\x01\x00\x00", 3)), 250);
    EXPECT_EQ(DeriveScrambleKey(""), 0);
    // 1 - 1 = 0: a non-empty password never gives the plain key.
    EXPECT_EQ(DeriveScrambleKey("\x01"), DefaultScrambleKey);
    EXPECT_GE(DefaultScrambleKey, 1);
    EXPECT_LE(DefaultScrambleKey, 255);
    for (int n : {300, 1000}) {
        const int key = DeriveScrambleKey(QByteArray(n, ' '));
        EXPECT_GE(key, 0);
        EXPECT_LE(key, 255);
    }
}

TEST_F(ScramblingTest, SetPasswordAndSetKeyMakeTheKeyCurrent)
{
    EXPECT_EQ(SetPassword("ab"), 192);
    EXPECT_EQ(CurrentScrambleKey(), 192);
    SetKey(0);
    EXPECT_EQ(CurrentScrambleKey(), 0);
    SetPassword("");
    EXPECT_EQ(CurrentScrambleKey(), 0);
}

TEST_F(ScramblingTest, ScramblesFromTheLastCharacterAlternating)
{
    // 'B' 66 + 192 = 258 -> 3; 'A' 65 - 192 = -127 -> 128.
    EXPECT_EQ(ScrambleString("AB", 192, true), QByteArray("\x80\x03"));
    EXPECT_EQ(ScrambleString("AB", 192, false), QByteArray("\x02\x81"));
    EXPECT_EQ(ScrambleString("", 192, true), QByteArray());
    EXPECT_EQ(ScrambleString("plain", 0, true), QByteArray("plain"));
    SetKey(0);
    EXPECT_EQ(EncodeString("plain"), "plain");
    EXPECT_EQ(DecodeString("plain"), "plain");
}

// The rule as written: from the last character to the first, alternating.
QByteArray scrambledByTheRule(const QByteArray &text, int key, bool addFirst)
{
    QByteArray out = text;
    bool adding = addFirst;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        int v = quint8(text[i]) + (adding ? key : -key);
        if (v > 255)
            v -= 255;
        if (v < 0)
            v += 255;
        out[i] = char(v);
        adding = !adding;
    }
    return out;
}

TEST_F(ScramblingTest, EveryKeyLengthAndCodeFollowsTheRule)
{
    // Long texts go sixteen bytes at a time; short ones are loaded in one
    // piece of up to three, eight or sixteen bytes: every length around
    // those sizes, every code at both parities.
    QByteArray codes;
    for (int c = 0; c <= 255; ++c)
        codes += char(c);
    for (int key = 0; key <= 255; ++key) {
        for (qsizetype length : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 256, 257}) {
            const QByteArray text = (codes + codes).mid(key % 7, length);
            for (bool addFirst : {true, false})
                ASSERT_EQ(ScrambleString(text, key, addFirst), scrambledByTheRule(text, key, addFirst))
                    << key << " " << length << " " << addFirst;
        }
    }
}

TEST_F(ScramblingTest, EveryKeyRoundTripsCodes1To254)
{
    QByteArray text;
    for (int c = 1; c <= 254; ++c)
        text += char(c);
    const QByteArray shifted = text.mid(1) + text.left(1);  // each code at both parities
    for (int key = 0; key <= 255; ++key) {
        SetKey(key);
        for (const QByteArray &t : {text, shifted}) {
            const QByteArray encoded = EncodeString(t);
            EXPECT_EQ(encoded.size(), t.size());
            EXPECT_EQ(DecodeString(encoded), t) << key;
        }
    }
}

TEST_F(ScramblingTest, YDiaeresisSurvivesEveryKeyAtEveryPosition)
{
    for (int key = 1; key <= 255; ++key) {
        SetKey(key);
        for (const QByteArray &t : {QByteArray("\xFF"), QByteArray("Gr\xFF" "n\xFF"), QByteArray("\xFF\xFF\xFF" "a")})
            EXPECT_EQ(DecodeString(EncodeString(t)), t) << key;
        // The byte stored for both 0 and 255 reads as 255 at either parity.
        EXPECT_EQ(DecodeString(EncodeString(QByteArray("\x00" "a", 2))), QByteArray("\xFF" "a", 2)) << key;
        EXPECT_EQ(DecodeString(EncodeString(QByteArray("\x00", 1))), QByteArray("\xFF", 1)) << key;
    }
    // Writing is unchanged: what older files hold reads the same way.
    SetKey(10);
    EXPECT_EQ(EncodeString(QByteArray("\xFF", 1)), QByteArray(1, '\x0A'));
    EXPECT_EQ(ScrambleString(QByteArray(1, '\x0A'), 10, false), QByteArray(1, '\0'));
}

} // namespace
