#pragma once

#include <QString>
#include <QStringList>

// The file kinds of the Save-as and Open dialogs. Indexes count from 1 in
// the order the dialogs list them; other commands pass them to preselect a
// kind (export: Csv, import: OpenText).
namespace SaveFilters {

enum Index {
    KarveloCurrent = 1,  // "Karvelo 2.0 (*.kvd)"
    KarveloOld = 2,      // "Karvelo 1.x (*.kvd)"
    TextTab = 3,
    TextComma = 4,
    TextSemicolon = 5,
    Csv = 6,
};

QStringList saveFilters();
// 1-based index of a filter text of saveFilters(); 1 when unknown.
int saveIndexOf(const QString &filter);
// "kvd", "txt" or "csv".
QString saveSuffix(int index);
// The column separator of a text export, '\0' for the data-file kinds.
char separator(int index);
bool isTextExport(int index);

// The typed name with the chosen kind's suffix when it has none:
// "daten" saved as CSV becomes "daten.csv".
QString withDefaultSuffix(const QString &path, int index);

namespace Open {
enum Index { Karvelo = 1, Text = 2, CsvFile = 3 };
}
QStringList openFilters();

// What File > Open does with a chosen file.
enum class OpenKind { DataFile, TextImport, SiblingFile };
OpenKind openKindOf(const QString &path);

} // namespace SaveFilters
