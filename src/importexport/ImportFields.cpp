#include "ImportFields.h"

#include <cstring>

namespace {

// What may follow the closing quote of a quoted field.
bool endsField(QByteArrayView text, qsizetype at, char separator)
{
    if (at >= text.size())
        return true;
    const char c = text[at];
    return c == separator || c == '\n' || (c == '\r' && (at + 1 == text.size() || text[at + 1] == '\n'));
}

} // namespace

char DetectSeparator(QByteArrayView headerLine)
{
    if (headerLine.count('\t') >= 2)
        return '\t';
    if (headerLine.count(';') >= 2)
        return ';';
    return ',';
}

qsizetype ClosingQuote(QByteArrayView text, qsizetype open, char separator)
{
    const char *data = text.data();
    const qsizetype size = text.size();
    qsizetype at = open + 1;
    while (at < size) {
        const auto *quote = static_cast<const char *>(std::memchr(data + at, '"', size_t(size - at)));
        if (!quote)
            return -1;
        at = quote - data;
        if (at + 1 < size && data[at + 1] == '"') {
            at += 2;
            continue;
        }
        return endsField(text, at + 1, separator) ? at : -1;
    }
    return -1;
}

void CutImportLine(QByteArrayView record, char separator, qsizetype count, std::vector<QByteArrayView> &fields,
                   std::string &scratch)
{
    fields.clear();
    scratch.clear();
    // Unquoted text is never longer than the record, so views into scratch
    // stay put while it grows.
    scratch.reserve(size_t(record.size()));
    const char *begin = record.data();
    const char *end = begin + record.size();
    const char *p = begin;
    while (qsizetype(fields.size()) < count) {
        const qsizetype close = p < end && *p == '"' ? ClosingQuote(record, p - begin, separator) : -1;
        if (close >= 0) {
            const size_t start = scratch.size();
            for (const char *q = p + 1; q < begin + close; ++q) {
                scratch.push_back(*q);
                if (*q == '"')
                    ++q;  // the second of two quotes
            }
            // Inside one record only the separator or the end follows the
            // closing quote; in a text of several records a line end can,
            // and what follows it up to the separator stays with the field.
            for (p = begin + close + 1; p < end && *p != separator; ++p)
                scratch.push_back(*p);
            fields.emplace_back(scratch.data() + start, qsizetype(scratch.size() - start));
        } else {
            // Fields are short; a plain loop beats a call per field.
            const char *stop = p;
            while (stop < end && *stop != separator)
                ++stop;
            fields.emplace_back(p, stop - p);
            p = stop;
        }
        if (p >= end)
            break;
        ++p;  // past the separator
        if (p == end && qsizetype(fields.size()) < count) {
            // A separator at the very end leaves one empty last field.
            fields.emplace_back();
            break;
        }
    }
}
