/*
 * Maps the Save-as and Open dialog filters to file kinds. The 1-based index of a save filter
 * decides the suffix, the column separator and whether the save is a text export. The order of the
 * list in saveFilters must match SaveFilters::Index. openKindOf chooses what to do with an opened
 * file from its suffix alone.
 */
#include "SaveFilters.h"

#include <QFileInfo>

QStringList SaveFilters::saveFilters()
{
    return {
        QStringLiteral("Karvelo 2.0 (*.kvd)"),
        QStringLiteral("Karvelo 1.x (*.kvd)"),
        QStringLiteral("Textdatei Tabulatorgetrennt (*.txt)"),
        QStringLiteral("Textdatei Kommagetrennt (*.txt)"),
        QStringLiteral("Textdatei Semikolongetrennt (*.txt)"),
        QStringLiteral("CSV-Datei (*.csv)"),
    };
}

int SaveFilters::saveIndexOf(const QString &filter)
{
    const qsizetype i = saveFilters().indexOf(filter);
    // indexOf is 0-based and -1 when not found, so adding one gives the Index value: "CSV-Datei
    // (*.csv)" at 5 gives Csv (6). Unknown text falls back to KarveloCurrent.
    return i < 0 ? KarveloCurrent : static_cast<int>(i) + 1;
}

QString SaveFilters::saveSuffix(int index)
{
    switch (index) {
    case TextTab:
    case TextComma:
    case TextSemicolon:
        return QStringLiteral("txt");
    case Csv:
        return QStringLiteral("csv");
    // Both Karvelo kinds and any out-of-range index get kvd.
    default:
        return QStringLiteral("kvd");
    }
}

char SaveFilters::separator(int index)
{
    switch (index) {
    case TextTab:
        return '\t';
    case TextComma:
        return ',';
    case TextSemicolon:
    case Csv:
        return ';';
    default:
        // '\0' marks the data-file kinds; isTextExport depends on it.
        return '\0';
    }
}

bool SaveFilters::isTextExport(int index)
{
    return separator(index) != '\0';
}

QString SaveFilters::withDefaultSuffix(const QString &path, int index)
{
    // A typed name with any suffix is kept, even one of another kind: "daten.txt" stays as it is
    // when saved as CSV.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    // A trailing dot has an empty suffix, so it gets the suffix directly: "daten." becomes
    // "daten.csv", not "daten..csv".
    if (path.endsWith(QLatin1Char('.')))
        return path + saveSuffix(index);
    return path + QLatin1Char('.') + saveSuffix(index);
}

QStringList SaveFilters::openFilters()
{
    return {
        QStringLiteral("Karvelo (*.kvd)"),
        QStringLiteral("Textdateien (*.txt)"),
        QStringLiteral("CSV-Dateien (*.csv)"),
    };
}

SaveFilters::OpenKind SaveFilters::openKindOf(const QString &path)
{
    // Upper-casing makes the check case-blind. Anything other than TXT, CSV or TSD, including no
    // suffix, is opened as a data file.
    const QString suffix = QFileInfo(path).suffix().toUpper();
    if (suffix == QLatin1String("TXT") || suffix == QLatin1String("CSV"))
        return OpenKind::TextImport;
    if (suffix == QLatin1String("TSD"))
        return OpenKind::SiblingFile;
    return OpenKind::DataFile;
}
