#include "TextExport.h"

#include "ByteFormatting.h"
#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DayNumbers.h"
#include "ImportExportPrompts.h"
#include "ProgramTexts.h"
#include "RegionalSettings.h"
#include "SafeFileWriter.h"
#include "TextColumns.h"

#include <array>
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

QByteArray bytes(const QString &text)
{
    return Cp1252Codec::fromUnicode(text);
}

// Writes the lines of one export: the regional settings, the words and the
// category names are worked out once.
class ExportLineWriter
{
public:
    explicit ExportLineWriter(char separator)
        : m_separator(separator)
        , m_format(RegionalSettings::current())
        , m_yes(bytes(ProgramTexts::YesText))
        , m_no(bytes(ProgramTexts::NoText))
    {
        for (size_t c = 0; c < m_escape.size(); ++c)
            m_escape[c] = EscapeFieldValue(QByteArray(1, char(c)), separator).front();
        // A line break in any text would end the article's line.
        m_escape['\r'] = ' ';
        m_escape['\n'] = ' ';
        for (const QString &word : ProgramTexts::ConditionNames)
            m_conditions.push_back(bytes(word));
        for (const QString &name : ProgramTexts::ModelScopeNames)
            m_scopes.push_back(bytes(name));
        for (const auto &category : collection().Categories)
            m_categoryNames.push_back(category ? category->Name : QByteArray());
    }

    void appendRecord(QByteArray &line, const TDaten &r) const
    {
        for (int column = 0; column < TextColumns::Count; ++column) {
            if (column > 0)
                line.append(m_separator);
            appendColumn(line, r, column);
        }
        line.append(LineEnd);
    }

private:
    // The text with the separator replaced and line breaks made blanks. A
    // text that starts with a double quote is written quoted (its quotes
    // doubled), so that the import reads that quote back as part of it.
    void appendText(QByteArray &line, QByteArrayView text) const
    {
        if (text.isEmpty() || text.front() != '"') {
            const qsizetype start = line.size();
            line.append(text);
            escapeTail(line, start);
            return;
        }
        line.append('"');
        for (char c : text) {
            if (c == '"')
                line.append('"');
            line.append(m_escape[static_cast<unsigned char>(c)]);
        }
        line.append('"');
    }

    void appendAmount(QByteArray &line, double value) const
    {
        // Numbers hold no line breaks; only the separator needs escaping.
        const qsizetype start = line.size();
        m_format.appendNumber(line, value, 2);
        escapeTail(line, start);
    }

    void escapeTail(QByteArray &line, qsizetype start) const
    {
        for (char *p = line.data() + start, *end = line.data() + line.size(); p < end; ++p)
            *p = m_escape[static_cast<unsigned char>(*p)];
    }

    void appendColumn(QByteArray &line, const TDaten &r, int column) const
    {
        if (const auto field = TextColumns::textField(column))
            return appendText(line, r.textField(*field));
        if (const quint8 *flag = TextColumns::flagField(r, column)) {
            line.append(*flag != 0 ? m_yes : m_no);
            return;
        }
        if (const double *value = TextColumns::amountField(r, column))
            return appendAmount(line, *value);
        const qsizetype start = line.size();
        switch (column) {
        case 1: appendText(line, categoryName(r.Kategorie)); return;
        case 2: line.append(QByteArray::number(r.Kategorie)); break;
        case 13: line.append(QByteArray::number(r.Stueck)); break;
        case 19: return appendAmount(line, r.Stueck * r.Preis);
        case 21: return appendAmount(line, r.Stueck * r.Kaufpreis);
        case 22: appendIncrease(line, r); break;
        case 23: m_format.appendShortDate(line, r.Kaufdatum); break;
        case 35: line.append(conditionWord(r.Zustand)); break;
        case 37: return appendAmount(line, r.Stueck * r.Schaetzwert);
        case 39: line.append(scopeText(r.Modellumfang)); break;
        case 79: return appendAmount(line, r.ZLaenge + r.ALaenge);
        case 80: m_format.appendDateAndTime(line, r.Erstellt); break;
        case 81: m_format.appendDateAndTime(line, r.Geaendert); break;
        case TextColumns::Note:
            if (r.Text())
                appendText(line, r.Text()->Text);
            return;
        default: return;
        }
        escapeTail(line, start);
    }

    void appendIncrease(QByteArray &line, const TDaten &r) const
    {
        if (r.Kaufpreis > 0) {
            m_format.appendNumber(line, (r.Preis - r.Kaufpreis) / r.Kaufpreis * 100, 2);
            line.append(" %");
        } else {
            line.append("---");
        }
    }

    QByteArrayView categoryName(qint32 number) const
    {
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
        if (scope < 0 || size_t(scope) >= m_scopes.size())
            return {};
        return m_scopes[size_t(scope)];
    }

    const char m_separator;
    const ByteFormatter m_format;
    std::array<char, 256> m_escape{};
    const QByteArray m_yes;
    const QByteArray m_no;
    std::vector<QByteArray> m_conditions;
    std::vector<QByteArray> m_scopes;
    std::vector<QByteArray> m_categoryNames;
};

} // namespace

QByteArray EscapeFieldValue(QByteArray value, char separator)
{
    switch (separator) {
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
        line += bytes(ExportColumnOrder[column]);
    }
    return line + LineEnd;
}

QByteArray ExportRecordLine(const TDaten &record, char separator)
{
    QByteArray line;
    ExportLineWriter(separator).appendRecord(line, record);
    return line;
}

bool WriteTextExport(QIODevice &out, char separator)
{
    const ExportLineWriter writer(separator);
    QByteArray chunk = ExportHeaderLine(separator);
    chunk.reserve(ChunkSize + ChunkSize / 4);
    const auto flush = [&out, &chunk] {
        const bool written = out.write(chunk) == chunk.size();
        chunk.resize(0);
        return written;
    };
    for (PDaten r = collection().RecordListHead; r; r = r->GetNext()) {
        writer.appendRecord(chunk, *r);
        if (chunk.size() >= ChunkSize && !flush())
            return false;
    }
    return flush();
}

TextExportResult ExportTextFile(const QString &path, char separator, TextExportPrompts &prompts)
{
    if (collection().PasswordKind != PasswordKinds::None
        && !prompts.ConfirmUnprotectedExport(TextExportTexts::AskUnprotectedExport))
        return TextExportResult::Cancelled;
    const bool written = SafeFileWriter::write(path, QString(), [separator](QIODevice &out) {
        return WriteTextExport(out, separator);
    });
    if (written)
        return TextExportResult::Written;
    prompts.ShowWriteError(TextExportTexts::WriteError);
    return TextExportResult::Failed;
}
