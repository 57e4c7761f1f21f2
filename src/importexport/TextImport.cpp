#include "TextImport.h"

#include "AsciiCase.h"
#include "Clock.h"
#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DataFileHost.h"
#include "DayNumbers.h"
#include "GridFill.h"
#include "ImportCategoryAssigner.h"
#include "ImportExportPrompts.h"
#include "ImportRollback.h"
#include "ImportValues.h"
#include "InventoryNumber.h"
#include "ProgramTexts.h"
#include "RecordSorting.h"
#include "TextColumns.h"

#include <algorithm>
#include <array>
#include <new>
#include <utility>

namespace TextImportTexts {
const QString AskImport =
    QStringLiteral("HINWEIS: Die Daten werden in die aktuelle Datei eingefügt. Soll fortgefahren werden?");
const QString DatesNotTaken = QStringLiteral(
    "Es konnten nicht alle Kaufdaten und Wartungsdaten übernommen werden. Die nicht übernommenen "
    "Datumsangaben haben ein Fragezeichen erhalten");
const QString OutOfMemory = QStringLiteral(
    "Für den Import reicht der Arbeitsspeicher nicht aus. Es wurden keine Artikel eingefügt.");
const QString Failed = QStringLiteral(
    "Beim Import ist ein unerwarteter Fehler aufgetreten. Es wurden keine Artikel eingefügt.");
const QString ShownWithoutMemory = QStringLiteral(
    "Die Artikel wurden eingefügt, aber für ihre Anzeige reicht der Arbeitsspeicher nicht aus. Bitte speichern "
    "Sie die Sammlung und starten Sie das Programm neu.");
const QString UnnamedColumn = QStringLiteral("(leere Überschrift in Spalte %1)");
} // namespace TextImportTexts

namespace {

bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

// The value equals word when letters a to z are compared without case.
bool isWord(QByteArrayView value, QByteArrayView word)
{
    return AsciiCase::equalIgnoringCase(value, word);
}

bool isAnyWord(QByteArrayView value, std::initializer_list<QByteArrayView> words)
{
    for (QByteArrayView word : words) {
        if (isWord(value, word))
            return true;
    }
    return false;
}

// What an element does with its value.
enum class Effect : quint8 {
    Note,
    Ignored,
    Category,
    Text,
    Flag,
    Amount,
    Count,
    PurchaseDate,
    Created,
    Changed,
    Condition,
    Scope,
};

struct ColumnEffect
{
    Effect effect = Effect::Note;
    int element = TextColumns::Note;
    TextField field = TextField::Inventarnr;
};

ColumnEffect effectOf(int element)
{
    ColumnEffect c;
    c.element = element;
    if (element < 0 || element >= TextColumns::Note)
        return c;
    TDatenFelder probe;
    switch (element) {
    case 19: case 21: case 22: case 37: case 77: case 78: case 79:
        c.effect = Effect::Ignored;
        return c;
    // Element 1 is "Nummer Kategorie" and 2 "Kategorie": both name the category.
    case 1: case 2: c.effect = Effect::Category; return c;
    case 13: c.effect = Effect::Count; return c;
    case 23: c.effect = Effect::PurchaseDate; return c;
    case 35: c.effect = Effect::Condition; return c;
    case 39: c.effect = Effect::Scope; return c;
    case 80: c.effect = Effect::Created; return c;
    case 81: c.effect = Effect::Changed; return c;
    default: break;
    }
    if (const auto field = TextColumns::textField(element)) {
        c.effect = Effect::Text;
        c.field = *field;
    } else if (TextColumns::flagField(probe, element)) {
        c.effect = Effect::Flag;
    } else if (TextColumns::amountField(probe, element)) {
        c.effect = Effect::Amount;
    } else {
        c.effect = Effect::Ignored;
    }
    return c;
}

// What one data line left besides the record.
struct RowState
{
    QByteArrayView CategoryName;
    bool DateFailed = false;
};

// The value rules of one import, with everything that does not depend on
// the row worked out once.
class RowImporter
{
public:
    RowImporter()
    {
        for (size_t grade = 0; grade < m_conditions.size(); ++grade)
            m_conditions[grade] = Cp1252Codec::fromUnicode(ProgramTexts::ConditionNames[grade]);
        for (const QString &name : ProgramTexts::ModelScopeNames)
            m_scopes.push_back(AsciiCase::lower(Cp1252Codec::fromUnicode(name)));
    }

    void apply(TDaten &r, const ColumnEffect &c, QByteArrayView value, RowState &row) const
    {
        switch (c.effect) {
        case Effect::Note: {
            QByteArray &note = r.EnsureText().Text;
            note.reserve(note.size() + value.size() + 2);
            note.append(value).append("\r\n");
            return;
        }
        case Effect::Ignored:
            return;
        case Effect::Category:
            row.CategoryName = value;
            return;
        case Effect::Text:
            // A new article's texts are empty; only a column further left
            // that names the same field can have filled it.
            if (!value.isEmpty() || !r.textField(c.field).isEmpty())
                r.setTextField(c.field, value);
            return;
        case Effect::Flag:
            *TextColumns::flagField(r, c.element) = flagFor(c.element, value);
            return;
        case Effect::Amount:
            *TextColumns::amountField(r, c.element) = m_values.Amount(value);
            return;
        case Effect::Count: r.Stueck = ImportValues::Count(value); return;
        case Effect::PurchaseDate: setDate(r.Kaufdatum, value, false, row); return;
        case Effect::Created: setDate(r.Erstellt, value, true, row); return;
        case Effect::Changed: setDate(r.Geaendert, value, true, row); return;
        case Effect::Condition: r.Zustand = conditionOf(value); return;
        case Effect::Scope: r.Modellumfang = scopeOf(value); return;
        }
    }

private:
    static quint8 flagFor(int element, QByteArrayView value)
    {
        switch (element) {
        case 25: return isAnyWord(value, {"ja", "lieferbar"});
        case 29: return isAnyWord(value, {"ja", "ovp", "vorhanden"});
        case 30: return isAnyWord(value, {"ja", "gealtert"});
        case 31: return isAnyWord(value, {"ja", "bausatz"});
        default: return isWord(value, "ja");
        }
    }

    qint32 conditionOf(QByteArrayView value) const
    {
        // Exact comparison; whatever is not one of the first six is the best grade.
        for (qint32 grade = 0; grade < 6; ++grade) {
            if (value == m_conditions[size_t(grade)])
                return grade;
        }
        return 6;
    }

    qint32 scopeOf(QByteArrayView value) const
    {
        for (qint32 scope = 0; scope < qint32(m_scopes.size()); ++scope) {
            if (isWord(value, m_scopes[size_t(scope)]))
                return scope;
        }
        return 0;
    }

    void setDate(double &field, QByteArrayView value, bool withTime, RowState &row) const
    {
        if (value.isEmpty()) {
            // What the export writes for a purchase without a date; the
            // stamps keep the new article's moment.
            if (!withTime)
                field = DayNumbers::NoDate;
            return;
        }
        const std::optional<double> read = withTime ? m_values.DateAndTime(value) : m_values.ShortDate(value);
        if (read) {
            field = *read;
        } else {
            field = DayNumbers::NoDate;
            row.DateFailed = true;
        }
    }

    ImportValueReader m_values;
    std::array<QByteArray, 6> m_conditions;
    std::vector<QByteArray> m_scopes;
};

// Only blanks, control characters and separators.
bool isBlankLine(QByteArrayView line, char separator)
{
    for (char c : line) {
        if (c != separator && !isBlank(c))
            return false;
    }
    return true;
}

// The value with every line break (CR LF, LF or CR) in it replaced, held
// in kept while the row is imported.
QByteArrayView withBreaksAs(QByteArrayView value, QByteArrayView replacement, std::vector<QByteArray> &kept)
{
    if (!value.contains('\n') && !value.contains('\r'))
        return value;
    QByteArray out;
    out.reserve(value.size() * 2);
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '\r' || value[i] == '\n') {
            out.append(replacement);
            if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n')
                ++i;
        } else {
            out.append(value[i]);
        }
    }
    kept.push_back(std::move(out));
    return kept.back();
}

// Which of the wanted columns hold a value in some data record.
std::vector<bool> columnsWithValues(const ImportText &text, const std::vector<bool> &wanted)
{
    const qsizetype columns = qsizetype(wanted.size());
    std::vector<bool> holding(wanted.size(), false);
    qsizetype open = std::count(wanted.begin(), wanted.end(), true);
    std::vector<QByteArrayView> cells;
    std::string scratch;
    for (qsizetype index = 1; index < text.recordCount() && open > 0; ++index) {
        text.cut(index, columns, cells, scratch);
        for (size_t column = 0; column < cells.size(); ++column) {
            if (wanted[column] && !holding[column] && !ImportValues::Trim(cells[column]).isEmpty()) {
                holding[column] = true;
                --open;
            }
        }
    }
    return holding;
}

// The header's cells without surrounding blanks and control characters,
// their line breaks as blanks; held in kept.
std::vector<QByteArrayView> headerNames(const ImportText &text, std::vector<QByteArray> &kept)
{
    std::vector<QByteArrayView> cells;
    std::string scratch;
    text.cut(0, TextColumns::Count, cells, scratch);
    // Each name is copied, its line breaks replaced first where it has any.
    kept.reserve(2 * cells.size());
    for (QByteArrayView &cell : cells) {
        kept.push_back(ImportValues::Trim(withBreaksAs(cell, " ", kept)).toByteArray());
        cell = kept.back();
    }
    return cells;
}

std::vector<ColumnEffect> mapHeader(const ImportText &text, TextImportPrompts &prompts)
{
    std::vector<QByteArray> kept;
    const std::vector<QByteArrayView> names = headerNames(text, kept);
    // A spreadsheet writes empty cells past its table when a cell further
    // right was ever used: such a column without values is left out.
    std::vector<bool> unnamed(names.size());
    for (size_t column = 0; column < names.size(); ++column)
        unnamed[column] = names[column].isEmpty();
    const std::vector<bool> withValues = columnsWithValues(text, unnamed);
    std::vector<ColumnEffect> effects(names.size());
    for (qsizetype column = qsizetype(names.size()) - 1; column >= 0; --column) {
        const QByteArrayView name = names[size_t(column)];
        int element = -1;
        if (name.isEmpty()) {
            if (!withValues[size_t(column)]) {
                effects[size_t(column)].effect = Effect::Ignored;
                continue;
            }
            element = prompts.ChooseElement(TextImportTexts::UnnamedColumn.arg(column + 1));
        } else {
            element = MatchImportElement(name);
            if (element < 0)
                element = prompts.ChooseElement(Cp1252Codec::toUnicode(name));
        }
        effects[size_t(column)] = effectOf(element);
    }
    return effects;
}

} // namespace

int MatchImportElement(QByteArrayView header)
{
    static const std::array<QByteArray, TextColumns::Count> names = [] {
        std::array<QByteArray, TextColumns::Count> upper;
        for (int element = 0; element < TextColumns::Count; ++element)
            upper[size_t(element)] = AsciiCase::upper(Cp1252Codec::fromUnicode(ImportElementList[size_t(element)]));
        return upper;
    }();
    const QByteArray wanted = AsciiCase::upper(header.toByteArray());
    for (int element = 0; element < TextColumns::Count; ++element) {
        if (names[size_t(element)] == wanted)
            return element;
    }
    return -1;
}

TextImportOutcome ImportTextLines(ImportText &&given, TextImportPrompts &prompts,
                                  const ColumnLayout &newCategoryLayout)
{
    // Taken over: its memory goes as the import passes it, the rest at the end.
    ImportText text(std::move(given));
    TextImportOutcome outcome;
    if (text.recordCount() == 0)
        return outcome;  // ImportText reports such a file
    const char separator = text.separator();
    const std::vector<ColumnEffect> effects = mapHeader(text, prompts);
    const qsizetype columns = qsizetype(effects.size());

    CollectionState &state = collection();
    ImportCategoryAssigner categories(prompts, newCategoryLayout);
    const RowImporter importer;
    // Every new article gets the constructor's defaults of this moment.
    const double now = Clock::now();
    PDaten firstImported = nullptr;
    std::vector<QByteArrayView> cells;
    std::string scratch;
    std::vector<QByteArray> unbroken;  // values whose line breaks were replaced
    unbroken.reserve(size_t(columns));
    for (qsizetype index = text.recordCount() - 1; index > 0; text.releaseFrom(index--)) {
        if (isBlankLine(text.record(index), separator))
            continue;
        text.cut(index, columns, cells, scratch);
        cells.resize(size_t(columns));  // missing fields are empty
        PDaten record = state.AppendRecord(std::make_unique<TDaten>(now));
        if (!firstImported)
            firstImported = record;
        record->EnsureText();
        RowState row;
        unbroken.clear();
        for (qsizetype column = columns - 1; column >= 0; --column) {
            const ColumnEffect &effect = effects[size_t(column)];
            QByteArrayView value = ImportValues::Trim(cells[size_t(column)]);
            if (text.holdsLineBreaks(index))
                value = withBreaksAs(value, effect.effect == Effect::Note ? "\r\n" : " ", unbroken);
            importer.apply(*record, effect, value, row);
        }
        record->Kategorie = categories.AssignImportCategory(row.CategoryName, *record);
        outcome.DatesFailed = outcome.DatesFailed || row.DateFailed;
        if (const std::optional<qint32> number = InventoryNumberValue(record->Inventarnr());
            number && (!outcome.HighestInventoryNumber || *number > *outcome.HighestInventoryNumber))
            outcome.HighestInventoryNumber = number;
        ++outcome.Added;
    }
    if (outcome.DatesFailed)
        prompts.ShowError(TextImportTexts::DatesNotTaken);
    // The articles that were there before may lack a category; the new
    // ones have theirs.
    categories.AssignMissingCategories(firstImported);
    return outcome;
}

namespace {

// Reads the file and adds its articles, raises the highest inventory number
// and sorts: all of it or, when anything fails on the way, nothing. Throws
// what made it fail once the collection is as it was. False when the file
// was reported as unreadable.
bool importAllOrNothing(const QString &path, DataFileHost &window, TextImportPrompts &prompts)
{
    ImportText text = ImportText::read(path);
    if (text.problem() != ImportText::Problem::None) {
        prompts.ShowError(text.problemMessage());
        return false;
    }

    CollectionState &state = collection();
    qint32 &highest = window.ViewState().HighestInventoryNumber;
    ImportRollback rollback(state, highest, size_t(text.recordCount()));
    try {
        const TextImportOutcome outcome = ImportTextLines(std::move(text), prompts, window.ViewState().DefaultLayout);
        rollback.NoteAdded();
        if (outcome.HighestInventoryNumber && *outcome.HighestInventoryNumber > highest)
            highest = *outcome.HighestInventoryNumber;
        RecordSorting::SortRecords(state, window.ViewState());
    } catch (...) {
        rollback.RollBack();
        throw;
    }
    return true;
}

// The command ends after the message whether or not it could be shown.
// message is one of the texts made at start-up: handing it over takes no
// memory.
void reportSafely(TextImportPrompts &prompts, const QString &message) noexcept
{
    try {
        prompts.ShowError(message);
    } catch (...) {
    }
}

// The main window catches up with the articles the import added.
void showImported(DataFileHost &window, const std::function<void()> &fillGrid)
{
    window.ClearCategoryControls();
    window.BuildCategoryControls();
    window.EnableDataCommands();
    window.ShowCategory(ViewAllArticles);
    window.SetModified(true);
    if (fillGrid)
        fillGrid();
}

} // namespace

TextImportStatus ImportTextFile(const QString &path, DataFileHost &window, TextImportPrompts &prompts,
                                const std::function<void()> &fillGrid)
{
    // Nothing leaves the command: it runs from the main window's menu. The
    // file's text and whatever a failed import held are gone by the time a
    // message is shown.
    try {
        if (!prompts.ConfirmImport(TextImportTexts::AskImport))
            return TextImportStatus::Cancelled;
        if (!importAllOrNothing(path, window, prompts))
            return TextImportStatus::Failed;
    } catch (const std::bad_alloc &) {
        reportSafely(prompts, TextImportTexts::OutOfMemory);
        return TextImportStatus::Failed;
    } catch (...) {
        reportSafely(prompts, TextImportTexts::Failed);
        return TextImportStatus::Failed;
    }

    // The articles stay: when the window fails to catch up with them, they
    // are still marked to be saved, and the message says what happened.
    bool outOfMemory = false;
    try {
        showImported(window, fillGrid);
        return TextImportStatus::Imported;
    } catch (const std::bad_alloc &) {
        outOfMemory = true;
    } catch (...) {
    }
    try {
        window.SetModified(true);
    } catch (...) {
    }
    try {
        prompts.ShowError(outOfMemory ? TextImportTexts::ShownWithoutMemory : GridFill::FillErrorMessage());
    } catch (...) {
    }
    return TextImportStatus::Imported;
}
