#include "TextExport.h"

#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DayNumbers.h"
#include "Formatting.h"
#include "ImportExportPrompts.h"
#include "ProgramTexts.h"
#include "RegionalSettings.h"
#include "SafeFileWriter.h"
#include "SystemErrorText.h"
#include "TextColumns.h"

#include <cmath>

namespace TextExportTexts {
const QString AskUnprotectedExport = QStringLiteral(
    "Wenn Sie die Daten in eine Textdatei speichern, so sind Ihre Daten unverschlüsselt zu lesen. "
    "Wollen Sie fortsetzen?");
const QString WriteError = QStringLiteral("Beim schreiben der Zieldatei ist ein Fehler aufgetreten!");
} // namespace TextExportTexts

namespace {

const QByteArray LineEnd("\r\n");

QByteArray bytes(const QString &text)
{
    return Cp1252Codec::fromUnicode(text);
}

QByteArray amount(double value)
{
    return bytes(Formatting::number(value, 2));
}

QByteArray yesNo(quint8 flag)
{
    return bytes(flag != 0 ? ProgramTexts::YesText : ProgramTexts::NoText);
}

QByteArray shortDate(double dayNumber)
{
    return bytes(Formatting::dateTime(RegionalSettings::current().shortDateFormat, dayNumber));
}

// A stamp at exactly midnight is written without its time.
QByteArray dateAndTime(double dayNumber)
{
    const RegionalSettings &regional = RegionalSettings::current();
    const bool midnight = dayNumber == std::floor(dayNumber);
    const QString pattern = midnight ? regional.shortDateFormat
                                     : regional.shortDateFormat + QLatin1Char(' ') + regional.longTimeFormat;
    return bytes(Formatting::dateTime(pattern, dayNumber));
}

QByteArray valueIncrease(const TDaten &r)
{
    if (r.Kaufpreis > 0)
        return amount((r.Preis - r.Kaufpreis) / r.Kaufpreis * 100) + " %";
    return "---";
}

QByteArray conditionWord(qint32 grade)
{
    // Only the record form writes grades, and only 0 to 6; anything else
    // reads as no grade.
    if (grade < 0 || grade >= qint32(ProgramTexts::ConditionNames.size()))
        grade = 0;
    return bytes(ProgramTexts::ConditionNames[grade]);
}

QByteArray scopeText(qint32 scope)
{
    if (scope < 0 || scope >= qint32(ProgramTexts::ModelScopeNames.size()))
        return {};
    return bytes(ProgramTexts::ModelScopeNames[scope]);
}

QByteArray noteText(const TDaten &r)
{
    if (!r.Text())
        return {};
    QByteArray text = r.Text()->Text;
    text.replace('\r', ' ');
    text.replace('\n', ' ');
    return text;
}

QByteArray categoryName(qint32 number)
{
    const TKategorie *category = collection().Category(number);
    return category ? category->Name : QByteArray();
}

QByteArray columnValue(const TDaten &r, int column)
{
    if (const auto field = TextColumns::textField(column))
        return r.textField(*field).toByteArray();
    if (const quint8 *flag = TextColumns::flagField(r, column))
        return yesNo(*flag);
    if (const double *value = TextColumns::amountField(r, column))
        return amount(*value);
    switch (column) {
    case 1: return categoryName(r.Kategorie);
    case 2: return QByteArray::number(r.Kategorie);
    case 13: return QByteArray::number(r.Stueck);
    case 19: return amount(r.Stueck * r.Preis);
    case 21: return amount(r.Stueck * r.Kaufpreis);
    case 22: return valueIncrease(r);
    case 23: return shortDate(r.Kaufdatum);
    case 35: return conditionWord(r.Zustand);
    case 37: return amount(r.Stueck * r.Schaetzwert);
    case 39: return scopeText(r.Modellumfang);
    case 79: return amount(r.ZLaenge + r.ALaenge);
    case 80: return dateAndTime(r.Erstellt);
    case 81: return dateAndTime(r.Geaendert);
    case TextColumns::Note: return noteText(r);
    default: return {};
    }
}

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
    for (int column = 0; column < TextColumns::Count; ++column) {
        if (column > 0)
            line += separator;
        line += EscapeFieldValue(columnValue(record, column), separator);
    }
    return line + LineEnd;
}

bool WriteTextExport(QIODevice &out, char separator)
{
    const auto write = [&out](const QByteArray &line) { return out.write(line) == line.size(); };
    if (!write(ExportHeaderLine(separator)))
        return false;
    for (PDaten r = collection().RecordListHead; r; r = r->GetNext()) {
        if (!write(ExportRecordLine(*r, separator)))
            return false;
    }
    return true;
}

TextExportResult ExportTextFile(const QString &path, char separator, TextExportPrompts &prompts)
{
    if (collection().PasswordKind != PasswordKinds::None
        && !prompts.ConfirmUnprotectedExport(TextExportTexts::AskUnprotectedExport))
        return TextExportResult::Cancelled;
    const SafeWriteResult result = SafeFileWriter::write(path, QString(), [separator](QIODevice &out) {
        return WriteTextExport(out, separator);
    });
    if (result.written)
        return TextExportResult::Written;
    prompts.ShowWriteError(WithSystemReason(TextExportTexts::WriteError, result.reason));
    return TextExportResult::Failed;
}
