/*
 * Writes the collection as a separator-delimited Windows-1252 text file: a header line, then one
 * line per article, each ending in CR LF. ExportLineWriter works out once per export the escape
 * table, the yes and no words, the condition, scope and category names and a plan for each column.
 * appendRecord then writes a record's columns into an ExportBuffer through a raw cursor.
 * WriteTextExport gathers lines into one large buffer and writes it out each time it passes
 * ChunkSize. ExportTextFile asks first when the collection has a password, then writes through
 * SafeFileWriter.
 */
#include "TextExport.h"

#include "ByteFormatting.h"
#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DayNumbers.h"
#include "ImportExportPrompts.h"
#include "ProgramTexts.h"
#include "RegionalSettings.h"
#include "SafeFileWriter.h"
#include "SystemErrorText.h"
#include "TextColumns.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <vector>

namespace TextExportTexts {
const QString AskUnprotectedExport = QStringLiteral(
    "Wenn Sie die Daten in eine Textdatei speichern, so sind Ihre Daten unverschlüsselt zu lesen. "
    "Wollen Sie fortsetzen?");
const QString WriteError = QStringLiteral("Beim schreiben der Zieldatei ist ein Fehler aufgetreten!");
} // namespace TextExportTexts

namespace {

const QByteArray LineEnd("\r\n");
// Lines gathered before one write to the file.
constexpr qsizetype ChunkSize = 1 << 20;

// The bytes of an export, written through a cursor and grown in large
// steps, so that the many small values cost no call each.
class ExportBuffer
{
public:
    // Starting from an empty array with a null cursor, so a capacity of 1024 gives 1024 + 4096
    // bytes.
    explicit ExportBuffer(qsizetype capacity) { grow(capacity); }

    qsizetype size() const { return m_cursor - m_bytes.data(); }
    QByteArrayView bytes() const { return QByteArrayView(m_bytes.data(), size()); }
    void clear() { m_cursor = m_bytes.data(); }

    // A cursor with room for n more bytes; hand it back with advance().
    char *room(qsizetype n)
    {
        // After room(n) at least n bytes lie between cursor and end; grow may move the bytes, so
        // only the pointer from the latest room() stays valid.
        if (m_end - m_cursor < n)
            grow(n);
        return m_cursor;
    }
    void advance(char *cursor) { m_cursor = cursor; }

    // room(1) guarantees the byte, so the cursor is advanced directly.
    void put(char c) { *room(1) = c, ++m_cursor; }
    void put(QByteArrayView text)
    {
        char *p = room(text.size());
        std::memcpy(p, text.data(), size_t(text.size()));
        m_cursor = p + text.size();
    }

private:
    void grow(qsizetype n)
    {
        // The cursor is null only on the constructor's call, where size() would subtract from a
        // null pointer.
        const qsizetype used = m_cursor ? size() : 0;
        // The array doubles unless the request needs more: with 5120 bytes, 5100 used and n = 100,
        // max(10240, 9296) gives 10240.
        m_bytes.resize(std::max(2 * m_bytes.size(), used + n + 4096));
        m_cursor = m_bytes.data() + used;
        m_end = m_bytes.data() + m_bytes.size();
    }

    QByteArray m_bytes;
    char *m_cursor = nullptr;
    char *m_end = nullptr;
};

// What a column shows, worked out once per export.
enum class ColumnKind : quint8 { Text, Flag, Amount, Computed };

struct ColumnPlan
{
    // A column that has no text, flag or amount field keeps Computed and is handled by
    // appendComputed.
    ColumnKind kind = ColumnKind::Computed;
    TextField field = TextField::Inventarnr;
};

// Writes the lines of one export: the regional settings, the words, the
// category names and what each column shows are worked out once.
class ExportLineWriter
{
public:
    explicit ExportLineWriter(char separator)
        : m_separator(separator)
        , m_format(RegionalSettings::current())
        , m_yes(Cp1252Bytes(ProgramTexts::YesText))
        , m_no(Cp1252Bytes(ProgramTexts::NoText))
    {
        // Each byte maps to what EscapeFieldValue makes of it alone: with ';' as separator, ';'
        // maps to ',' and every other byte to itself.
        for (size_t c = 0; c < m_escape.size(); ++c)
            m_escape[c] = EscapeFieldValue(QByteArray(1, char(c)), separator).front();
        // A line break in any text would end the article's line.
        m_escape['\r'] = ' ';
        m_escape['\n'] = ' ';
        for (const QString &word : ProgramTexts::ConditionNames)
            m_conditions.push_back(Cp1252Bytes(word));
        for (const QString &name : ProgramTexts::ModelScopeNames)
            m_scopes.push_back(Cp1252Bytes(name));
        // Slots without a category keep an empty name, so that number - 1 still indexes the right
        // entry.
        for (const auto &category : collection().Categories)
            m_categoryNames.push_back(category ? category->Name : QByteArray());
        // The probe only answers which columns have a flag or amount field; its values are never
        // read.
        const TDatenFelder probe;
        for (int column = 0; column < TextColumns::Count; ++column) {
            ColumnPlan &plan = m_columns[size_t(column)];
            // A text field wins over a flag or amount field for the same column.
            if (const auto field = TextColumns::textField(column)) {
                plan = {ColumnKind::Text, *field};
            } else if (TextColumns::flagField(probe, column)) {
                plan.kind = ColumnKind::Flag;
            } else if (TextColumns::amountField(probe, column)) {
                plan.kind = ColumnKind::Amount;
            }
        }
    }

    void appendRecord(ExportBuffer &out, const TDaten &r) const
    {
        for (int column = 0; column < TextColumns::Count; ++column) {
            if (column > 0)
                out.put(m_separator);
            const ColumnPlan &plan = m_columns[size_t(column)];
            switch (plan.kind) {
            case ColumnKind::Text: appendText(out, r.textField(plan.field)); break;
            case ColumnKind::Flag: out.put(*TextColumns::flagField(r, column) != 0 ? m_yes : m_no); break;
            case ColumnKind::Amount: appendAmount(out, *TextColumns::amountField(r, column)); break;
            case ColumnKind::Computed: appendComputed(out, r, column); break;
            }
        }
        out.put(LineEnd);
    }

private:
    // The text with the separator replaced and line breaks made blanks. A
    // text that starts with a double quote is written quoted (its quotes
    // doubled), so that the import reads that quote back as part of it.
    void appendText(ExportBuffer &out, QByteArrayView text) const
    {
        // Worst case for quoting: every byte a quote, doubled, plus the two enclosing quotes, so
        // the text "" becomes """""" with 6 = 2 × 2 + 2 bytes.
        char *p = out.room(2 * text.size() + 2);
        // Only a leading quote triggers quoting; quotes later in an unquoted text are written as
        // they are.
        if (!text.isEmpty() && text.front() == '"')
            return out.advance(writeQuoted(p, text));
        for (char c : text)
            *p++ = m_escape[static_cast<unsigned char>(c)];
        out.advance(p);
    }

    char *writeQuoted(char *p, QByteArrayView text) const
    {
        *p++ = '"';
        for (char c : text) {
            if (c == '"')
                *p++ = '"';
            *p++ = m_escape[static_cast<unsigned char>(c)];
        }
        *p++ = '"';
        return p;
    }

    // Numbers and dates hold no line breaks; only the separator is replaced.
    void appendEscaped(ExportBuffer &out, char *from, char *to) const
    {
        for (char *p = from; p < to; ++p)
            *p = m_escape[static_cast<unsigned char>(*p)];
        out.advance(to);
    }

    void appendAmount(ExportBuffer &out, double value) const
    {
        char *p = out.room(ByteFormatter::NumberRoom);
        // writeNumber returns the end of the two-decimal number; a decimal or group mark equal to
        // the separator is replaced, so with ',' as separator a comma becomes '.'.
        appendEscaped(out, p, m_format.writeNumber(p, value, 2));
    }

    void appendDate(ExportBuffer &out, double dayNumber, bool withTime) const
    {
        // The scratch array is reused from call to call; it is mutable so the const writer can
        // fill it.
        m_scratch.resize(0);
        if (withTime)
            m_format.appendDateAndTime(m_scratch, dayNumber);
        else
            m_format.appendShortDate(m_scratch, dayNumber);
        char *p = out.room(m_scratch.size());
        std::memcpy(p, m_scratch.constData(), size_t(m_scratch.size()));
        appendEscaped(out, p, p + m_scratch.size());
    }

    void appendNumber(ExportBuffer &out, qint32 value) const
    {
        // 12 bytes hold the longest qint32, "-2147483648" with 11 characters, so to_chars cannot
        // run out of room.
        char *p = out.room(12);
        out.advance(std::to_chars(p, p + 12, value).ptr);
    }

    void appendComputed(ExportBuffer &out, const TDaten &r, int column) const
    {
        // Reached only for columns planned as Computed; the numbers are column positions, and any
        // other column stays empty.
        switch (column) {
        case 1: appendText(out, categoryName(r.Kategorie)); break;
        case 2: appendNumber(out, r.Kategorie); break;
        case 13: appendNumber(out, r.Stueck); break;
        // The value of all pieces: count times price; 21 and 37 do the same with the purchase
        // price and the estimate.
        case 19: appendAmount(out, r.Stueck * r.Preis); break;
        case 21: appendAmount(out, r.Stueck * r.Kaufpreis); break;
        case 22: appendIncrease(out, r); break;
        case 23: appendDate(out, r.Kaufdatum, false); break;
        case 35: out.put(conditionWord(r.Zustand)); break;
        case 37: appendAmount(out, r.Stueck * r.Schaetzwert); break;
        case 39: out.put(scopeText(r.Modellumfang)); break;
        case 79: appendAmount(out, r.ZLaenge + r.ALaenge); break;
        case 80: appendDate(out, r.Erstellt, true); break;
        case 81: appendDate(out, r.Geaendert, true); break;
        case TextColumns::Note:
            // An article without a note gets an empty cell.
            if (r.Text())
                appendText(out, r.Text()->Text);
            break;
        default: break;
        }
    }

    void appendIncrease(ExportBuffer &out, const TDaten &r) const
    {
        // For example a price of 150 and a purchase price of 100 gives "50,00 %" or similar; a
        // purchase price of zero or below gives "---" rather than a division by zero.
        if (r.Kaufpreis > 0) {
            appendAmount(out, (r.Preis - r.Kaufpreis) / r.Kaufpreis * 100);
            out.put(" %");
        } else {
            out.put("---");
        }
    }

    QByteArrayView categoryName(qint32 number) const
    {
        // Category numbers start at 1; 0, negative numbers and numbers past the list give an empty
        // cell.
        if (number < 1 || size_t(number) > m_categoryNames.size())
            return {};
        return m_categoryNames[size_t(number) - 1];
    }

    QByteArrayView conditionWord(qint32 grade) const
    {
        // Only the record form writes grades, and only 0 to 6; anything else
        // reads as no grade.
        if (grade < 0 || size_t(grade) >= m_conditions.size())
            grade = 0;
        return m_conditions[size_t(grade)];
    }

    QByteArrayView scopeText(qint32 scope) const
    {
        // A scope outside the names gives an empty cell.
        if (scope < 0 || size_t(scope) >= m_scopes.size())
            return {};
        return m_scopes[size_t(scope)];
    }

    const char m_separator;
    const ByteFormatter m_format;
    std::array<char, 256> m_escape{};
    std::array<ColumnPlan, TextColumns::Count> m_columns{};
    const QByteArray m_yes;
    const QByteArray m_no;
    std::vector<QByteArray> m_conditions;
    std::vector<QByteArray> m_scopes;
    std::vector<QByteArray> m_categoryNames;
    mutable QByteArray m_scratch;
};

} // namespace

QByteArray EscapeFieldValue(QByteArray value, char separator)
{
    switch (separator) {
    // The copy is changed, not the caller's value; any other separator leaves the value unchanged.
    case '\t': return value.replace('\t', ' ');
    case ';': return value.replace(';', ',');
    case ',': return value.replace(',', '.');
    default: return value;
    }
}

QByteArray ExportHeaderLine(char separator)
{
    QByteArray line;
    for (int column = 0; column < TextColumns::Count; ++column) {
        if (column > 0)
            line += separator;
        // Header names are not escaped, unlike the values.
        line += Cp1252Bytes(ExportColumnOrder[column]);
    }
    return line + LineEnd;
}

QByteArray ExportRecordLine(const TDaten &record, char separator)
{
    // A writer is built per call, so its tables are worked out again for every line.
    ExportBuffer line(1024);
    ExportLineWriter(separator).appendRecord(line, record);
    return line.bytes().toByteArray();
}

bool WriteTextExport(QIODevice &out, char separator)
{
    const ExportLineWriter writer(separator);
    // The extra quarter takes the line that crosses ChunkSize, so it needs no grow unless that
    // line is longer than a quarter of ChunkSize.
    ExportBuffer chunk(ChunkSize + ChunkSize / 4);
    chunk.put(ExportHeaderLine(separator));
    const auto flush = [&out, &chunk] {
        // A short write counts as failure; the buffer is emptied either way.
        const bool written = out.write(chunk.bytes().data(), chunk.size()) == chunk.size();
        chunk.clear();
        return written;
    };
    for (PDaten r = collection().RecordListHead; r; r = r->GetNext()) {
        writer.appendRecord(chunk, *r);
        // On a failed write the export stops at once and the remaining records are not written.
        if (chunk.size() >= ChunkSize && !flush())
            return false;
    }
    // Writes the rest, which is the header alone when the collection has no records.
    return flush();
}

TextExportResult ExportTextFile(const QString &path, char separator, TextExportPrompts &prompts)
{
    // Declining returns Cancelled before the file is touched.
    if (collection().PasswordKind != PasswordKinds::None
        && !prompts.ConfirmUnprotectedExport(TextExportTexts::AskUnprotectedExport))
        return TextExportResult::Cancelled;
    const SafeWriteResult result = SafeFileWriter::write(path, QString(), [separator](QIODevice &out) {
        return WriteTextExport(out, separator);
    });
    if (result.written)
        return TextExportResult::Written;
    // The message carries the system's reason for the failed write.
    prompts.ShowWriteError(WithSystemReason(TextExportTexts::WriteError, result.reason));
    return TextExportResult::Failed;
}
