#include "TextImport.h"

#include "AsciiCase.h"
#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DataFileHost.h"
#include "DayNumbers.h"
#include "ImportCategoryAssigner.h"
#include "ImportExportPrompts.h"
#include "ImportValues.h"
#include "ProgramTexts.h"
#include "RecordSorting.h"
#include "TextColumns.h"

#include <QFile>

#include <optional>
#include <vector>

namespace TextImportTexts {
const QString AskImport =
    QStringLiteral("HINWEIS: Die Daten werden in die aktuelle Datei eingefügt. Soll fortgefahren werden?");
const QString ReadError = QStringLiteral("Beim Einlesen der Quelldatei ist ein Fehler aufgetreten! (Err 1)");
const QString OpenError = QStringLiteral("Beim Einlesen der Quelldatei ist ein Fehler aufgetreten! (Err 2)");
const QString EmptyFile =
    QStringLiteral("Die Quelldatei ist leer. Es wurden keine Artikel eingefügt.");
const QString DatesNotTaken = QStringLiteral(
    "Es konnten nicht alle Kaufdaten und Wartungsdaten übernommen werden. Die nicht übernommenen "
    "Datumsangaben haben ein Fragezeichen erhalten");
} // namespace TextImportTexts

namespace {

using namespace ImportValues;

bool oneOf(const QByteArray &lowered, std::initializer_list<const char *> words)
{
    for (const char *word : words) {
        if (lowered == word)
            return true;
    }
    return false;
}

quint8 flagFor(int element, const QByteArray &value)
{
    const QByteArray lowered = AsciiCase::lower(value);
    switch (element) {
    case 25: return oneOf(lowered, {"ja", "lieferbar"});
    case 29: return oneOf(lowered, {"ja", "ovp", "vorhanden"});
    case 30: return oneOf(lowered, {"ja", "gealtert"});
    case 31: return oneOf(lowered, {"ja", "bausatz"});
    default: return lowered == "ja";
    }
}

qint32 conditionOf(const QByteArray &value)
{
    // Exact comparison; whatever is not one of the first six is the best grade.
    for (qint32 grade = 0; grade < 6; ++grade) {
        if (value == Cp1252Codec::fromUnicode(ProgramTexts::ConditionNames[grade]))
            return grade;
    }
    return 6;
}

qint32 scopeOf(const QByteArray &value)
{
    const QByteArray lowered = AsciiCase::lower(value);
    for (qint32 scope = 0; scope < qint32(ProgramTexts::ModelScopeNames.size()); ++scope) {
        if (AsciiCase::lower(Cp1252Codec::fromUnicode(ProgramTexts::ModelScopeNames[scope])) == lowered)
            return scope;
    }
    return 0;
}

bool isIgnored(int element)
{
    switch (element) {
    case 19: case 21: case 22: case 37: case 77: case 78: case 79:
        return true;
    default:
        return false;
    }
}

// One imported row: fills the record, collects the category name and
// notes dates that could not be read.
class RowImport
{
public:
    explicit RowImport(TDaten &record) : m_record(record) {}

    void apply(int element, const QByteArray &value);

    QByteArray CategoryName;
    bool DateFailed = false;

private:
    void setDate(double &field, const QByteArray &value, bool withTime);

    TDaten &m_record;
};

void RowImport::setDate(double &field, const QByteArray &value, bool withTime)
{
    if (value.isEmpty()) {
        // What the export writes for a purchase without a date; the stamps
        // keep the new article's moment.
        if (!withTime)
            field = DayNumbers::NoDate;
        return;
    }
    const std::optional<double> read = withTime ? DateAndTime(value) : ShortDate(value);
    if (read) {
        field = *read;
    } else {
        field = DayNumbers::NoDate;
        DateFailed = true;
    }
}

void RowImport::apply(int element, const QByteArray &value)
{
    TDaten &r = m_record;
    if (element < 0 || element >= TextColumns::Note) {
        r.EnsureText().Text += value + "\r\n";
        return;
    }
    if (isIgnored(element))
        return;
    // Element 1 is "Nummer Kategorie" and 2 "Kategorie": both name the category.
    if (element == 1 || element == 2) {
        CategoryName = value;
        return;
    }
    if (const auto field = TextColumns::textField(element)) {
        r.setTextField(*field, value);
        return;
    }
    if (quint8 *flag = TextColumns::flagField(r, element)) {
        *flag = flagFor(element, value);
        return;
    }
    if (double *amount = TextColumns::amountField(r, element)) {
        *amount = Amount(value);
        return;
    }
    switch (element) {
    case 13: r.Stueck = Count(value); break;
    case 23: setDate(r.Kaufdatum, value, false); break;
    case 35: r.Zustand = conditionOf(value); break;
    case 39: r.Modellumfang = scopeOf(value); break;
    case 80: setDate(r.Erstellt, value, true); break;
    case 81: setDate(r.Geaendert, value, true); break;
    default: break;
    }
}

QList<QByteArray> cutLine(const QByteArray &line, char separator, qsizetype count)
{
    QList<QByteArray> fields;
    qsizetype position = 0;
    QByteArray field;
    while (fields.size() < count && CutField(line, position, separator, field))
        fields.append(field);
    while (fields.size() < count)
        fields.append(QByteArray());
    return fields;
}

QList<int> mapHeader(const QByteArray &headerLine, char separator, TextImportPrompts &prompts)
{
    QList<QByteArray> cells;
    qsizetype position = 0;
    QByteArray cell;
    while (cells.size() < TextColumns::Count && CutField(headerLine, position, separator, cell))
        cells.append(cell);

    QList<int> elements(cells.size(), TextColumns::Note);
    for (qsizetype column = cells.size() - 1; column >= 0; --column) {
        int element = MatchImportElement(cells[column]);
        if (element < 0)
            element = prompts.ChooseElement(Cp1252Codec::toUnicode(cells[column]));
        elements[column] = element;
    }
    return elements;
}

} // namespace

bool ReadImportLines(QIODevice &in, QList<QByteArray> &lines)
{
    using namespace TextImportLimits;
    QByteArray buffer(MaxLineLength + 2, Qt::Uninitialized);
    qint64 total = 0;
    while (!in.atEnd()) {
        if (lines.size() >= MaxLines)
            return false;
        const qint64 n = in.readLine(buffer.data(), buffer.size());
        if (n < 0)
            return false;
        total += n;
        if (total > MaxFileSize)
            return false;
        QByteArray line(buffer.constData(), n);
        if (line.endsWith('\n'))
            line.chop(1);
        else if (n > MaxLineLength)
            return false;
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(line);
    }
    return true;
}

char DetectSeparator(const QByteArray &headerLine)
{
    if (headerLine.count('\t') >= 2)
        return '\t';
    if (headerLine.count(';') >= 2)
        return ';';
    return ',';
}

bool CutField(const QByteArray &line, qsizetype &position, char separator, QByteArray &field)
{
    field.clear();
    if (position < 0 || position > line.size())
        return false;
    const qsizetype next = line.indexOf(separator, position);
    if (next < 0) {
        field = line.mid(position);
        position = line.size() + 1;
    } else {
        field = line.mid(position, next - position);
        position = next + 1;
    }
    return true;
}

int MatchImportElement(const QByteArray &header)
{
    const QByteArray wanted = AsciiCase::upper(header);
    for (int element = 0; element < TextColumns::Count; ++element) {
        if (AsciiCase::upper(Cp1252Codec::fromUnicode(ImportElementList[element])) == wanted)
            return element;
    }
    return -1;
}

TextImportOutcome ImportTextLines(QList<QByteArray> lines, TextImportPrompts &prompts,
                                  const ColumnLayout &newCategoryLayout)
{
    TextImportOutcome outcome;
    if (lines.isEmpty())
        return outcome;
    const char separator = DetectSeparator(lines.first());
    for (QByteArray &line : lines) {
        if (line.endsWith(separator))
            line.chop(1);
    }
    const QList<int> elements = mapHeader(lines.first(), separator, prompts);

    CollectionState &state = collection();
    ImportCategoryAssigner categories(prompts, newCategoryLayout);
    for (qsizetype row = lines.size() - 1; row >= 1; --row) {
        const QList<QByteArray> cells = cutLine(lines[row], separator, elements.size());
        PDaten record = state.AppendRecord(std::make_unique<TDaten>());
        record->EnsureText();
        RowImport import(*record);
        for (qsizetype column = elements.size() - 1; column >= 0; --column)
            import.apply(elements[column], Trim(cells[column]));
        record->Kategorie = categories.AssignImportCategory(import.CategoryName, *record);
        outcome.DatesFailed = outcome.DatesFailed || import.DateFailed;
        ++outcome.Added;
    }
    if (outcome.DatesFailed)
        prompts.ShowError(TextImportTexts::DatesNotTaken);
    categories.AssignMissingCategories();
    return outcome;
}

TextImportStatus ImportTextFile(const QString &path, DataFileHost &window, TextImportPrompts &prompts,
                                const std::function<void()> &fillGrid)
{
    if (!prompts.ConfirmImport(TextImportTexts::AskImport))
        return TextImportStatus::Cancelled;

    QList<QByteArray> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        prompts.ShowError(TextImportTexts::OpenError);
        return TextImportStatus::Failed;
    }
    if (!ReadImportLines(file, lines)) {
        prompts.ShowError(TextImportTexts::ReadError);
        return TextImportStatus::Failed;
    }
    file.close();
    if (lines.isEmpty()) {
        prompts.ShowError(TextImportTexts::EmptyFile);
        return TextImportStatus::Failed;
    }

    ImportTextLines(std::move(lines), prompts, window.ViewState().DefaultLayout);

    RecordSorting::SortRecords(collection(), window.ViewState());
    window.ClearCategoryControls();
    window.BuildCategoryControls();
    window.EnableDataCommands();
    window.ShowCategory(ViewAllArticles);
    window.SetModified(true);
    if (fillGrid)
        fillGrid();
    return TextImportStatus::Imported;
}
