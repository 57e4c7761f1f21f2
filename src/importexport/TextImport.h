#pragma once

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
} // namespace TextImportTexts

// TAB when the header holds at least two TABs, else ";" when it holds at
// least two semicolons, else ",".
char DetectSeparator(QByteArrayView headerLine);

// Cuts a line into at most `count` fields; fewer when the line has fewer.
// A field that begins with a double quote runs to its closing quote, two
// quotes inside standing for one, and what follows the closing quote up
// to the separator belongs to it; any other field ends at the next
// separator. The views point into line or into scratch and stay valid
// until scratch is used again.
void CutImportLine(QByteArrayView line, char separator, qsizetype count, std::vector<QByteArrayView> &fields,
                   std::string &scratch);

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

// Adds one article per data line to collection(), the last line first,
// asking for unknown headers and categories; afterwards gives every article
// without a category one. The header is the first line that is not blank;
// data lines that hold only separators and blanks are skipped. Shows the
// one message about dates not taken over. newCategoryLayout: columns of a
// category the import makes.
TextImportOutcome ImportTextLines(const ImportText &text, TextImportPrompts &prompts,
                                  const ColumnLayout &newCategoryLayout);

enum class TextImportStatus { Imported, Cancelled, Failed };

// The import command: asks first, reads the file, imports its lines, raises
// the highest inventory number, sorts the collection and updates the main
// window (fillGrid refills the grid). A file that cannot be read is
// reported with its reason and adds nothing.
TextImportStatus ImportTextFile(const QString &path, DataFileHost &window, TextImportPrompts &prompts,
                                const std::function<void()> &fillGrid = {});
