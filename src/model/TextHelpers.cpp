#include "TextHelpers.h"

void NormalizeDecimal(QString &text)
{
    if (text.isEmpty())
        return;
    ReplaceChar(text, QLatin1Char(','), QLatin1Char('.'));
    const qsizetype last = text.lastIndexOf(QLatin1Char('.'));
    if (last <= 0)
        return;
    QString head = text.left(last);
    head.remove(QLatin1Char('.'));
    text = head + text.mid(last);
}

void ReplaceChar(QString &text, QChar from, QChar to)
{
    text.replace(from, to);
}
