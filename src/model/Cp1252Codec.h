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
    // Characters outside the code page become '?'.
    static QByteArray fromUnicode(const QString &text);
    static char fromUnicode(QChar c);
};
