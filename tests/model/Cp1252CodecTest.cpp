/*
 * Checks the code page codec both ways: each of the 256 byte values decodes to one character and
 * encodes back unchanged, a few known characters map as expected, and an unmappable one becomes
 * '?'.
 */
#include "Cp1252Codec.h"

#include <gtest/gtest.h>

TEST(Cp1252Codec, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = Cp1252Codec::toUnicode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(Cp1252Codec::fromUnicode(text), all);
}

TEST(Cp1252Codec, KnownCharacters)
{
    EXPECT_EQ(Cp1252Codec::toUnicode(QByteArray("\x80")), QStringLiteral("€"));
    EXPECT_EQ(Cp1252Codec::toUnicode(QByteArray("M\xFCller \xC4\xD6\xDC\xDF")), QStringLiteral("Müller ÄÖÜß"));
    EXPECT_EQ(Cp1252Codec::fromUnicode(QStringLiteral("Maßstab „1:87“")), QByteArray("Ma\xDFstab \x84" "1:87\x93"));
    EXPECT_EQ(Cp1252Codec::fromUnicode(QStringLiteral("Ω")), QByteArray("?"));
}
