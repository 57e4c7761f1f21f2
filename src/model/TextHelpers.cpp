#include "TextHelpers.h"

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <utility>

namespace {

// One rule for the typed texts of the dialogs (QString) and the values of
// an import (Windows-1252 bytes).
template <typename Text>
class DecimalText
{
    using Unit = std::remove_cvref_t<decltype(*std::declval<Text &>().begin())>;
    using Iterator = decltype(std::declval<Text &>().begin());

public:
    static void normalize(Text &text)
    {
        if (text.begin() == text.end())
            return;
        for (const auto &[mark, other] : {std::pair{point(), comma()}, std::pair{comma(), point()}}) {
            if (groupsThousands(text, mark, other)) {
                text.erase(std::remove(text.begin(), text.end(), mark), text.end());
                return;
            }
        }
        std::replace(text.begin(), text.end(), comma(), point());
        const auto last = std::find(text.rbegin(), text.rend(), point());
        if (last == text.rend() || last.base() - 1 == text.begin())
            return;
        const Iterator at = last.base() - 1;
        text.erase(std::remove(text.begin(), at, point()), at);
    }

private:
    static Unit point() { return Unit(u'.'); }
    static Unit comma() { return Unit(u','); }
    static bool isDigit(Unit c) { return c >= Unit(u'0') && c <= Unit(u'9'); }

    static std::ptrdiff_t digitsFrom(Iterator from, Iterator end)
    {
        return std::find_if_not(from, end, isDigit) - from;
    }

    // The text groups thousands with `mark` alone: the mark occurs at least
    // twice, the other mark not at all, one to three digits stand before
    // the first and exactly three between marks and after the last. A
    // decimal number has one decimal mark, so none of them can be one; and
    // a group of two digits ("1.234.50", a comma file's escaped decimal
    // comma) is none.
    static bool groupsThousands(Text &text, Unit mark, Unit other)
    {
        if (std::count(text.begin(), text.end(), mark) < 2 || std::find(text.begin(), text.end(), other) != text.end())
            return false;
        const Iterator first = std::find(text.begin(), text.end(), mark);
        const auto lead = std::find_if_not(std::make_reverse_iterator(first), text.rend(), isDigit)
            - std::make_reverse_iterator(first);
        if (lead < 1 || lead > 3)
            return false;
        for (Iterator at = first; at != text.end(); at = std::find(at + 1, text.end(), mark)) {
            if (digitsFrom(at + 1, text.end()) != 3)
                return false;
        }
        return true;
    }
};

} // namespace

void NormalizeDecimal(QString &text)
{
    DecimalText<QString>::normalize(text);
}

void NormalizeDecimal(std::string &text)
{
    DecimalText<std::string>::normalize(text);
}

void ReplaceChar(QString &text, QChar from, QChar to)
{
    text.replace(from, to);
}
