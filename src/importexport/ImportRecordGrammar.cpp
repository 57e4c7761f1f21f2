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

qsizetype ImportRecordGrammar::loneQuote(qsizetype from, qsizetype end) const
{
    const char *data = m_text.data();
    for (qsizetype at = from;;) {
        const qsizetype quote = find('"', at, end);
        if (quote >= end)
            return -1;
        if (quote + 1 < end && data[quote + 1] == '"') {
            at = quote + 2;
            continue;
        }
        return quote;
    }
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

ImportRecordGrammar::Count ImportRecordGrammar::counted(qsizetype fields, bool lastEmpty)
{
    // One separator at a record's end is dropped.
    const bool trailing = fields > 1 && lastEmpty;
    return {trailing ? fields - 1 : fields, trailing};
}

ImportRecordGrammar::LineFields ImportRecordGrammar::readLine(qsizetype from, qsizetype end, bool mayRunOn) const
{
    const char *data = m_text.data();
    LineFields r{0, false, false};
    for (qsizetype p = from;;) {
        ++r.fields;
        r.lastEmpty = p >= end;
        if (p < end && data[p] == '"') {
            const qsizetype close = loneQuote(p + 1, end);
            if (close < 0 && mayRunOn) {
                r.open = true;
                return r;
            }
            // A closing quote before the line's text end is followed by the separator.
            p = close >= 0 && endsField(close + 1) ? close + 1 : find(m_separator, p, end);
        } else {
            p = find(m_separator, p, end);
        }
        if (p >= end)
            return r;
        ++p;
    }
}

void ImportRecordGrammar::readOn(qsizetype from)
{
    Reading &r = m_reading;
    r = Reading{};
    r.from = from;
    // A line passed inside a quoted field adds no field; one that closes it
    // adds one at least, unless it ends the record. Before the last of these
    // lines, a record would have more fields than it may.
    const size_t kept = size_t(m_mostFields) + 2;
    qsizetype fields = 0;
    for (qsizetype line = from; line <= m_text.size();) {
        r.last = line;
        const qsizetype lineEnd = lineEndFrom(line);
        const qsizetype end = textEnd(line, lineEnd);
        const qsizetype close = loneQuote(line, end);
        if (close >= 0 && !endsField(close + 1))
            break;
        // A line that fits on its own is an article, unless it holds the
        // quote that closes the field: the rest of a spreadsheet's row. The
        // header's field runs into neither.
        if ((close < 0 || m_readingHeader) && fitsHeader(plainFields(line, lineEnd)))
            break;
        if (close >= 0) {
            if (r.stops.size() == kept) {
                r.droppedTo = r.stops.front().lineStart;
                r.stops.pop_front();
            }
            r.stops.push_back({line, fields});
            r.endsAt = line;
            r.lineEnd = lineEnd;
            const LineFields rest = close + 1 < end ? readLine(close + 2, end, true) : LineFields{0, false, false};
            fields += rest.fields;
            if (!rest.open) {
                r.fields = fields;
                r.lastEmpty = rest.lastEmpty;
                r.lastFits = fitsHeader(plainFields(line, lineEnd));
                return;
            }
        }
        line = lineEnd + 1;
    }
    // A quoted field ran on into a line it may not enter, or never closed:
    // the record ends with the last line that closed a quoted field, and
    // the field that ran on from there is cut within that line.
    if (r.endsAt < 0)
        return;
    const Stop &last = r.stops.back();
    const qsizetype end = textEnd(last.lineStart, r.lineEnd);
    const LineFields rest = readLine(loneQuote(last.lineStart, end) + 2, end, false);
    r.fields = last.fieldsBefore + rest.fields;
    r.lastEmpty = rest.lastEmpty;
    r.lastFits = fitsHeader(plainFields(last.lineStart, r.lineEnd));
}

std::optional<ImportRecordGrammar::Continuation> ImportRecordGrammar::continuation(qsizetype lineStart)
{
    if (m_reading.from < 0 || lineStart < m_reading.from || lineStart > m_reading.last)
        readOn(lineStart);
    const Reading &r = m_reading;
    if (r.endsAt < 0 || lineStart > r.endsAt)
        return std::nullopt;
    if (lineStart <= r.droppedTo)
        return Continuation{0, r.lineEnd, r.lastEmpty, true, r.lastFits};
    const auto stop = std::lower_bound(r.stops.begin(), r.stops.end(), lineStart,
                                       [](const Stop &s, qsizetype at) { return s.lineStart < at; });
    return Continuation{r.fields - stop->fieldsBefore, r.lineEnd, r.lastEmpty, false, r.lastFits};
}

std::optional<ImportRecordGrammar::Continuation> ImportRecordGrammar::runOn(qsizetype start, qsizetype lineEnd)
{
    if (lineEnd >= m_text.size())
        return std::nullopt;
    const std::optional<Continuation> rest = continuation(lineEnd + 1);
    if (!rest || rest->tooMany || rest->lineEnd - start > TextImportLimits::MaxRecordLength)
        return std::nullopt;
    return rest;
}

ImportRecordGrammar::Extent ImportRecordGrammar::spanning(qsizetype start, const Continuation &rest,
                                                          Count count) const
{
    const char *data = m_text.data();
    const qsizetype lines = 1 + std::count(data + start, data + rest.lineEnd, '\n');
    return {textEnd(start, rest.lineEnd), rest.lineEnd, lines, true, count.fields};
}

ImportRecordGrammar::Extent ImportRecordGrammar::header(qsizetype start, qsizetype maxFields)
{
    const qsizetype lineEnd = lineEndFrom(start);
    const qsizetype end = textEnd(start, lineEnd);
    // Until the header is read, a line as long as its first line is taken
    // for the first article.
    m_headerFields = plainFields(start, lineEnd).fields;
    m_mostFields = maxFields;
    m_readingHeader = true;
    m_reading = Reading{};
    LineFields first = readLine(start, end, true);
    Extent e{end, lineEnd, 1, true, 0};
    bool joined = false;
    if (first.open) {
        if (const std::optional<Continuation> rest = runOn(start, lineEnd)) {
            const Count count = counted(first.fields + rest->fields, rest->lastEmpty);
            joined = count.fields <= maxFields;
            if (joined)
                e = spanning(start, *rest, count);
        }
        if (!joined)
            first = readLine(start, end, false);
    }
    if (!joined)
        e.fields = counted(first.fields, first.lastEmpty).fields;
    m_headerFields = e.fields;
    m_mostFields = e.fields;
    m_readingHeader = false;
    m_reading = Reading{};
    return e;
}

ImportRecordGrammar::Extent ImportRecordGrammar::record(qsizetype start)
{
    const qsizetype lineEnd = lineEndFrom(start);
    const qsizetype end = textEnd(start, lineEnd);
    if (find('"', start, end) == end)
        return {end, lineEnd, 1, false, -1};
    LineFields first = readLine(start, end, true);
    if (first.open) {
        if (const std::optional<Continuation> rest = runOn(start, lineEnd)) {
            const Count count = counted(first.fields + rest->fields, rest->lastEmpty);
            // Two lines that each fit are two articles, the first with a
            // quote typed in front of a text; a spreadsheet's row whose last
            // line fits begins with a line that does not.
            if (fitsHeader(count) && !(rest->lastFits && fitsHeader(plainFields(start, lineEnd))))
                return spanning(start, *rest, count);
        }
        first = readLine(start, end, false);
    }
    const Count quoted = counted(first.fields, first.lastEmpty);
    if (!fitsHeader(quoted)) {
        const Count plain = plainFields(start, lineEnd);
        if (fitsHeader(plain))
            return {end, lineEnd, 1, false, plain.fields};
    }
    return {end, lineEnd, 1, true, quoted.fields};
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
