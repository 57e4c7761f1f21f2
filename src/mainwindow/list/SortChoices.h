#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The entries of the sort dialog's three lists and their sort codes. Entry 0
// is empty (no key), 1..82 are the fields 0..81, 83..93 the vehicle's and
// 94..104 the trailer's extra fields.
namespace SortChoices {

constexpr int EntryCount = 105;

QStringList entryTexts();

// The code that entry e with the given direction stands for; 65535 for
// entry 0 and for entries outside the list.
qint32 codeForEntry(int entry, bool descending);

struct Choice
{
    int entry = 0;
    bool descending = false;
};

// The entry that shows a stored code. Codes that no entry shows (the
// fields 82..100, 9999, anything out of range) give the empty entry.
Choice choiceForCode(qint32 code);

} // namespace SortChoices
