#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Blanks and control characters (bytes up to 0x20) removed at both ends, as
// the Windows program trimmed its texts.
QByteArray WindowsTrimmed(QByteArrayView text);

// The same as a view into text; inline, as the import trims every cell.
inline QByteArrayView WindowsTrimmedView(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && static_cast<unsigned char>(text.at(begin)) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(text.at(end - 1)) <= ' ')
        --end;
    return text.sliced(begin, end - begin);
}
