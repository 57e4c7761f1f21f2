#pragma once

#include <QByteArray>
#include <QString>

// Record texts are Windows-1252 bytes. This is the one place they become
// text a person reads or types. Every byte value round-trips: the five
// bytes Windows leaves undefined map to the C1 control of the same value.
class Cp1252Codec
{
public:
    static QString toUnicode(QByteArrayView bytes);
    static QString toUnicode(char byte);
    // The same decoding into a buffer of at least bytes.size() code units,
    // for callers that decode many texts without allocating.
    static void toUtf16(QByteArrayView bytes, char16_t *out);
    // Characters outside the code page become '?'.
    static QByteArray fromUnicode(const QString &text);
    static char fromUnicode(QChar c);
    // The characters of text the code page has no byte for, each once.
    static QString unencodable(const QString &text);
};

// The same two ways, for code that shows or takes many record texts.
inline QString Cp1252Text(QByteArrayView bytes)
{
    return Cp1252Codec::toUnicode(bytes);
}
inline QByteArray Cp1252Bytes(const QString &text)
{
    return Cp1252Codec::fromUnicode(text);
}
