#include "ImportRecordGrammar.h"

#include "ImportText.h"

#include <algorithm>
#include <cstring>

namespace {

// What may follow the closing quote of a quoted field in text: the
// separator, a line end or the text's end. In a whole file a CR at its end
// is a line end; a record's text holds no line end of its own at its end,
// so a CR there is a character.
bool endsFieldIn(QByteArrayView text, qsizetype at, char separator, bool wholeFile)
{
    if (at >= text.size())
        return true;
    const char c = text[at];
    if (c == '\r')
        return at + 1 < text.size() ? text[at + 1] == '\n' : wholeFile;
    return c == separator || c == '\n';
}

// The closing quote of a field that begins with a quote at `open` in one
// record's text, or -1 when that quote is a character.
qsizetype closingQuoteIn(QByteArrayView text, qsizetype open, char separator)
{
    for (qsizetype at = open + 1; at < text.size();) {
        at = text.indexOf('"', at);
        if (at < 0)
            return -1;
        if (at + 1 < text.size() && text[at + 1] == '"') {
            at += 2;
            continue;
        }
        return endsFieldIn(text, at + 1, separator, false) ? at : -1;
    }
    return -1;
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

ImportRecordGrammar::ImportRecordGrammar(QByteArrayView text, char separator)
    : m_text(text)
    , m_separator(separator)
{
}

qsizetype ImportRecordGrammar::find(char c, qsizetype from, qsizetype to) const
{
    // An empty range of an empty text has no bytes to search.
    if (from >= to)
        return to;
    const char *data = m_text.data();
    const auto *hit = static_cast<const char *>(std::memchr(data + from, c, size_t(to - from)));
    return hit ? hit - data : to;
}

qsizetype ImportRecordGrammar::lineEndFrom(qsizetype at) const
{
    return find('\n', at, m_text.size());
}

qsizetype ImportRecordGrammar::textEnd(qsizetype lineStart, qsizetype lineEnd) const
{
    return lineEnd > lineStart && m_text[lineEnd - 1] == '\r' ? lineEnd - 1 : lineEnd;
}

bool ImportRecordGrammar::endsField(qsizetype at) const
{
    return endsFieldIn(m_text, at, m_separator, true);
}

ImportRecordGrammar::Count ImportRecordGrammar::plainFields(qsizetype start, qsizetype lineEnd) const
{
    const qsizetype end = textEnd(start, lineEnd);
    const char *data = m_text.data();
    const qsizetype fields = 1 + (end > start ? std::count(data + start, data + end, m_separator) : 0);
    const bool trailing = fields > 1 && data[end - 1] == m_separator;
    return {trailing ? fields - 1 : fields, trailing};
}

bool ImportRecordGrammar::fitsHeader(Count count) const
{
    // A record whose last field is empty ends with a separator, which is
    // dropped; it fits with that field or without it.
    return count.fields == m_headerFields || (count.trailing && count.fields + 1 == m_headerFields);
}

bool ImportRecordGrammar::joinedFits(const Reading &reading) const
{
    return reading.count.fields <= m_headerFields && (!reading.ranIntoFittingLine || fitsHeader(reading.count));
}

bool ImportRecordGrammar::fits(FirstLine &line) const
{
    if (!line.fits)
        line.fits = fitsHeader(plainFields(line.start, line.lineEnd));
    return *line.fits;
}

ImportRecordGrammar::Reading ImportRecordGrammar::readQuoted(FirstLine &first, Crossing crossing) const
{
    const char *data = m_text.data();
    const qsizetype start = first.start;
    Reading r{start, first.lineEnd, {0, false}, 1, false};
    qsizetype field = start;
    for (qsizetype p = start;; ++p) {
        field = p;
        ++r.count.fields;
        const qsizetype close = p < r.lineEnd && data[p] == '"' ? closingQuote(first, p, r, crossing) : -1;
        p = close >= 0 ? close + 1 : find(m_separator, p, r.lineEnd);
        if (p >= r.lineEnd || data[p] != m_separator)
            break;
    }
    r.end = textEnd(start, r.lineEnd);
    // One separator at the end is dropped.
    r.count.trailing = r.count.fields > 1 && field >= r.end;
    if (r.count.trailing)
        --r.count.fields;
    return r;
}

qsizetype ImportRecordGrammar::closingQuote(FirstLine &first, qsizetype open, Reading &reading,
                                            Crossing crossing) const
{
    const char *data = m_text.data();
    qsizetype lineEnd = reading.lineEnd;
    qsizetype lines = reading.lines;
    bool fitting = reading.ranIntoFittingLine;
    for (qsizetype at = open + 1;;) {
        const qsizetype quote = find('"', at, lineEnd);
        if (quote < lineEnd) {
            if (quote + 1 < lineEnd && data[quote + 1] == '"') {
                at = quote + 2;
                continue;
            }
            if (!endsField(quote + 1))
                return -1;
            reading.lineEnd = lineEnd;
            reading.lines = lines;
            reading.ranIntoFittingLine = fitting;
            return quote;
        }
        // The field would run on into the next line.
        if (crossing == Crossing::None || lineEnd >= m_text.size())
            return -1;
        const qsizetype next = lineEnd + 1;
        const qsizetype nextEnd = lineEndFrom(next);
        if (nextEnd - first.start > TextImportLimits::MaxRecordLength)
            return -1;
        if (fitsHeader(plainFields(next, nextEnd))) {
            if (crossing == Crossing::UnfittingLines || fits(first))
                return -1;
            fitting = true;
        }
        lineEnd = nextEnd;
        ++lines;
        at = next;
    }
}

ImportRecordGrammar::Extent ImportRecordGrammar::header(qsizetype start, qsizetype maxFields)
{
    FirstLine first{start, lineEndFrom(start), std::nullopt};
    // Until the header is read, a line as long as its first line is taken
    // for the first article.
    m_headerFields = plainFields(first.start, first.lineEnd).fields;
    Reading r = readQuoted(first, Crossing::UnfittingLines);
    if (r.lines > 1 && r.count.fields > maxFields)
        r = readQuoted(first, Crossing::None);
    m_headerFields = r.count.fields;
    return {r.end, r.lineEnd, r.lines, true, r.count.fields};
}

ImportRecordGrammar::Extent ImportRecordGrammar::record(qsizetype start) const
{
    FirstLine first{start, lineEndFrom(start), std::nullopt};
    const Extent plain{textEnd(start, first.lineEnd), first.lineEnd, 1, false, -1};
    if (find('"', start, plain.end) == plain.end)
        return plain;
    // Whether the first line fits is found only where it decides: most
    // quoted records fit and stay within their line.
    Reading r = readQuoted(first, Crossing::UnlessFirstLineFits);
    if (r.lines > 1 && !joinedFits(r) && r.ranIntoFittingLine)
        r = readQuoted(first, Crossing::UnfittingLines);
    if (r.lines > 1 && !joinedFits(r))
        r = readQuoted(first, Crossing::None);
    if (!fitsHeader(r.count) && fits(first))
        return {plain.end, plain.lineEnd, 1, false, plainFields(start, first.lineEnd).fields};
    return {r.end, r.lineEnd, r.lines, true, r.count.fields};
}

void ImportRecordGrammar::cut(QByteArrayView record, char separator, bool quoted, qsizetype count,
                              std::vector<QByteArrayView> &fields, std::string &scratch)
{
    fields.clear();
    scratch.clear();
    // One separator at the end is dropped (one only, even when it ends with
    // several).
    if (!record.isEmpty() && record.back() == separator)
        record.chop(1);
    // Unquoted text is never longer than the record, so views into scratch
    // stay put while it grows.
    if (quoted)
        scratch.reserve(size_t(record.size()));
    const char *begin = record.data();
    const char *end = begin + record.size();
    const char *p = begin;
    while (qsizetype(fields.size()) < count) {
        const qsizetype close = quoted && p < end && *p == '"' ? closingQuoteIn(record, p - begin, separator) : -1;
        if (close >= 0) {
            const size_t from = scratch.size();
            for (const char *q = p + 1; q < begin + close; ++q) {
                scratch.push_back(*q);
                if (*q == '"')
                    ++q;  // the second of two quotes
            }
            // A record's closing quote is followed by the separator or its
            // end; in a text of several records by a line end, and what
            // follows that up to the separator stays with the field.
            for (p = begin + close + 1; p < end && *p != separator; ++p)
                scratch.push_back(*p);
            fields.emplace_back(scratch.data() + from, qsizetype(scratch.size() - from));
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
