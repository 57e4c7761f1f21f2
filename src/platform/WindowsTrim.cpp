#include "WindowsTrim.h"

QByteArray WindowsTrimmed(QByteArrayView text)
{
    return WindowsTrimmedView(text).toByteArray();
}

QByteArrayView WindowsTrimmedView(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && static_cast<unsigned char>(text.at(begin)) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(text.at(end - 1)) <= ' ')
        --end;
    return text.sliced(begin, end - begin);
}
