#include "Cp1252Codec.h"

#include <array>

namespace {

// 0x80..0x9F; the other bytes equal their Latin-1 code point.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QChar decode(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F)
        return QChar(kHigh[b - 0x80]);
    return QChar(b);
}

} // namespace

QString Cp1252Codec::toUnicode(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    toUtf16(bytes, reinterpret_cast<char16_t *>(out.data()));
    return out;
}

void Cp1252Codec::toUtf16(QByteArrayView bytes, char16_t *out)
{
    for (char c : bytes)
        *out++ = decode(static_cast<unsigned char>(c)).unicode();
}

QString Cp1252Codec::toUnicode(char byte)
{
    return QString(decode(static_cast<unsigned char>(byte)));
}

char Cp1252Codec::fromUnicode(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return static_cast<char>(0x80 + i);
    return '?';
}

QString Cp1252Codec::unencodable(const QString &text)
{
    QString missing;
    for (QChar c : text) {
        if (c != QLatin1Char('?') && fromUnicode(c) == '?' && !missing.contains(c))
            missing += c;
    }
    return missing;
}

QByteArray Cp1252Codec::fromUnicode(const QString &text)
{
    QByteArray out;
    out.resize(text.size());
    char *dst = out.data();
    for (QChar c : text)
        *dst++ = fromUnicode(c);
    return out;
}
