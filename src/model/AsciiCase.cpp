/*
 * Changes the case of the bytes a to z only, and compares texts under that rule.
 */
#include "AsciiCase.h"

namespace {

char upperChar(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

char lowerChar(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

} // namespace

QByteArray AsciiCase::upper(QByteArray text)
{
    for (char &c : text)
        c = upperChar(c);
    return text;
}

QByteArray AsciiCase::lower(QByteArray text)
{
    for (char &c : text)
        c = lowerChar(c);
    return text;
}

bool AsciiCase::equalIgnoringCase(QByteArrayView a, QByteArrayView b)
{
    // Texts of different length never match; otherwise each byte pair is compared after raising
    // both to upper case.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (upperChar(a.at(i)) != upperChar(b.at(i)))
            return false;
    return true;
}
