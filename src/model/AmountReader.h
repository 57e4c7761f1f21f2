#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>

#include <optional>
#include <string>
#include <vector>

struct RegionalSettings;

// The one reading of an amount, whether a person typed it into a box or a
// file brought it in, so that the same text gives the same number both
// ways. Texts are Windows-1252 bytes; typed text is turned into them first.
//
// What counts:
// - a currency text at either end, with or without a blank beside it: the
//   euro sign, "EUR", the collection's currency, the region's currency
//   symbol and code ("Fr." too where the region pays in Swiss francs); a
//   sign may stand before a leading currency ("-€ 5,00");
// - a leading "+" or "-"; the minus sign, the figure dash and the en dash
//   are a "-" too ("–12,50 €");
// - thousands grouped by blanks, no-break blanks or the region's own mark,
//   and by either apostrophe where the region groups with one (the right
//   single quote groups everywhere); such a mark stands between a digit and
//   exactly three digits, else the text is no amount ("12 50");
// - points and commas as typed decimals always were read: the last one is
//   the decimal mark, unless one mark alone repeats in groups of three
//   ("1.234.567"); a lone "1.234" is one point two three four. An amount
//   with a currency beside it and one kind of mark in groups of three has
//   no decimals, unless that mark is the region's decimal mark: under
//   German settings "1.234 €" is 1234 and "1,500 €" one and a half, under
//   American ones "$1,234" is 1234 and "$1.500" one and a half. Where the
//   region groups with something else, an apostrophe is a decimal mark
//   ("12'5");
// - one or two dashes after a decimal mark for no decimals ("12,-",
//   "850,-- €", "12.–"); the marks before that decimal mark group
//   thousands ("1.234,-" is 1234, "$1,234.--" too), else it is no amount;
// - an exponent ("1,5e3").
// Anything else in the text, no digit at all, or a value that is not
// finite ("nan", "inf", "1e999") gives no amount.
class AmountReader
{
public:
    // The currency texts and marks of `regional`, with the open collection's
    // `currency` (Windows-1252) as one more currency text.
    AmountReader(const RegionalSettings &regional, const QByteArray &currency);

    std::optional<double> read(QByteArrayView text) const;
    std::optional<double> read(const QString &text) const;

    // The Windows-1252 stand-in of a character that writes numbers where the
    // code page has no byte for it: the narrow, thin and figure blanks that
    // group thousands become the no-break blank, the minus sign and the
    // figure dash a hyphen. Other characters come back as they are (the en
    // dash has a byte of its own).
    static QChar codePageStandIn(QChar c)
    {
        switch (c.unicode()) {
        case 0x2007: case 0x2009: case 0x202F: return QChar(0x00A0);
        case 0x2012: case 0x2212: return QLatin1Char('-');
        default: return c;
        }
    }

    // U+FEFF, the invisible zero-width no-break blank that also opens files
    // as a byte-order mark, has neither a byte in the code page nor a
    // stand-in: it is left out, so that the text around it (an amount, a
    // name) reads as the same text typed without it.
    static bool isLeftOut(QChar c) { return c.unicode() == 0xFEFF; }

    // A character read as a minus sign: the hyphen, the minus sign, the
    // figure dash and the en dash.
    static bool isMinusSign(QChar c)
    {
        const char16_t u = c.unicode();
        return u == u'-' || u == 0x2012 || u == 0x2013 || u == 0x2212;
    }

private:
    bool currencyAt(QByteArrayView text, bool atEnd, qsizetype &length) const;
    QByteArrayView withoutCurrency(QByteArrayView text, char &sign, bool &currency) const;
    bool isGroupMark(char c) const;
    // What copyDigitsAndMarks found besides digits.
    struct Marks
    {
        int points = 0;  // points, commas and apostrophes
        bool apostrophe = false;
        bool exponent = false;
        char noDecimals = 0;  // the decimal mark a dash followed ("12,-"), dropped
    };
    // `mark` grouped thousands in `out` from `from` on: dropped.
    static void dropMarks(std::string &out, size_t from, char mark, Marks &marks);
    // The digits and marks of `number` (after its sign) appended to `out`,
    // group marks checked and dropped; false when it is no number.
    bool copyDigitsAndMarks(QByteArrayView number, std::string &out, Marks &marks) const;

    std::vector<QByteArray> m_currencies;  // the longest first
    char m_thousandSeparator = 0;          // 0: none besides blanks and quotes
    char m_otherDecimal = 0;               // a decimal mark that is neither point nor comma
    char m_decimalMark = 0;                // the region's, as copyDigitsAndMarks writes it
    bool m_apostropheGroups = false;
    // The text being read, kept from one amount to the next; a reader serves
    // one thread.
    mutable std::string m_scratch;
};
