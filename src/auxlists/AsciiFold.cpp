/*
 * Compares byte texts as if only A-Z were lower case. Every other byte is compared by its unsigned
 * code.
 */
#include "AsciiFold.h"

#include "AsciiCase.h"

#include <algorithm>

namespace {

unsigned char fold(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Only 'A' to 'Z' shift by 0x20; for example, 'Q' (0x51) becomes 'q' (0x71). Any byte above
    // 0x7F stays as it is.
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u + 0x20) : u;
}

} // namespace

namespace AsciiFold {

QByteArray lower(const QByteArray &text)
{
    return AsciiCase::lower(text);
}

int compare(const QByteArray &a, const QByteArray &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char x = fold(a.at(i));
        const unsigned char y = fold(b.at(i));
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    // When one text is a prefix of the other, the shorter sorts first, so "ab" comes before "aBc".
    return a.size() < b.size() ? -1 : 1;
}

bool equal(const QByteArray &a, const QByteArray &b)
{
    // The sizes are checked first, so the loop is skipped when the lengths differ.
    return a.size() == b.size() && compare(a, b) == 0;
}

} // namespace AsciiFold
