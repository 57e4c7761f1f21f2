#pragma once

#include "ImportRecordGrammar.h"
#include "ImportText.h"
#include "TKategorie.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class DataFileHost;
class TextImportPrompts;

namespace TextImportTexts {
extern const QString AskImport;
extern const QString DatesNotTaken;
extern const QString OutOfMemory;
extern const QString Failed;
extern const QString ShownWithoutMemory;
// Stands for the header in the question about a column whose header cell
// is empty: "%1" is the column's number, the first being 1.
extern const QString UnnamedColumn;
} // namespace TextImportTexts

// The element of ImportElementList a header names (a to z compared without
// case), -1 for none.
int MatchImportElement(QByteArrayView header);

struct TextImportOutcome
{
    int Added = 0;
    bool DatesFailed = false;
    // The highest number an imported "Inventarnummer" starts with.
    std::optional<qint32> HighestInventoryNumber;
};

// Adds one article per data record to collection(), the last first, asking
// for unknown headers and categories; afterwards gives every article
// without a category one. Header names count without surrounding blanks;
// a column whose header cell is empty is left out when it holds no value,
// and asked for by its number when it does. Records that hold only separators and blanks are
// skipped. A line break in a value (CR LF, LF, or a CR alone; only a
// quoted field holds an LF) is a CR LF in the note and a blank elsewhere,
// as the export writes it. Shows the one message about dates not taken
// over. newCategoryLayout: columns of a category the import makes. The
// import consumes the text: the memory of its records goes back to the
// system as the import passes them.
TextImportOutcome ImportTextLines(ImportText &&text, TextImportPrompts &prompts,
                                  const ColumnLayout &newCategoryLayout);

enum class TextImportStatus { Imported, Cancelled, Failed };

// The import command: asks first, reads the file, imports its lines, raises
// the highest inventory number, sorts the collection and updates the main
// window (fillGrid refills the grid). A file that cannot be read is
// reported with its reason and adds nothing. An import that fails part-way
// (the memory runs out, a dialog fails) is taken back whole and reported:
// the collection, its categories, the highest inventory number and the
// modified state stay as they were. When the window then fails to show the
// articles, they stay, marked modified, and the failure is reported. No
// exception leaves the command.
TextImportStatus ImportTextFile(const QString &path, DataFileHost &window, TextImportPrompts &prompts,
                                const std::function<void()> &fillGrid = {});
