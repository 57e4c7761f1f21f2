#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

struct RegionalSettings;

// Formatting's "%.Nn" numbers and date patterns written straight into
// Windows-1252 bytes, with the regional settings and the patterns worked
// out once: for loops over a whole collection, such as the export. The
// bytes are those of Cp1252Codec::fromUnicode over Formatting's text, with
// one exception: a thousands separator the code page lacks (the narrow
// no-break blank some regions use) is written as the no-break blank 0xA0
// rather than "?".
class ByteFormatter
{
public:
    explicit ByteFormatter(const RegionalSettings &regional);

    // The most bytes writeNumber writes.
    static constexpr int NumberRoom = 480;

    // Formatting::number(value, decimals).
    void appendNumber(QByteArray &out, double value, int decimals = 2) const;
    // The same into out, which has NumberRoom bytes; returns the end.
    char *writeNumber(char *out, double value, int decimals = 2) const;
    // Formatting::dateTime with the short date format.
    void appendShortDate(QByteArray &out, double dayNumber) const;
    // The short date, a blank and the long time format; the time is left
    // out when the stamp is exactly midnight.
    void appendDateAndTime(QByteArray &out, double dayNumber) const;

private:
    enum class Part : quint8 { Literal, Year2, Year4, Month1, Month2, Day1, Day2, Hour1, Hour2, Minute1, Minute2, Second1, Second2 };
    struct Step
    {
        Part part;
        QByteArray literal;
    };
    // A pattern compiled into steps; patterns with names, am/pm or nested
    // formats, and very long ones, are left to Formatting.
    static constexpr int MaxCompiledLength = 256;
    struct Pattern
    {
        QString text;
        std::vector<Step> steps;
        bool compiled = false;
    };

    Pattern compile(const QString &pattern) const;
    void appendDate(QByteArray &out, const Pattern &pattern, double dayNumber) const;
    char *writeRounded(char *out, bool negative, const char *integerDigits, int integerCount,
                       const char *fractionDigits, int decimals) const;
    char *writeSlowNumber(char *out, double value, int decimals) const;

    char m_decimalSeparator;
    char m_thousandSeparator;
    bool m_grouped;
    char m_dateSeparator;
    char m_timeSeparator;
    Pattern m_shortDate;
    Pattern m_dateAndTime;
};
