#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <string>
#include <vector>

// How the text import cuts its records into fields.

// TAB when the header holds at least two TABs, else ";" when it holds at
// least two semicolons, else ",".
char DetectSeparator(QByteArrayView headerLine);

// A field that begins with a double quote is quoted only when its closing
// quote (the first quote after the opening one that is not one of two, ""
// standing for one) is followed by the separator, a line end or the end of
// text; it may run across line ends. Returns the position of that closing
// quote in text, or -1 when the field at `open` is not quoted and is cut
// plainly, quotes and all. Many files never quote, so a text that merely
// begins with a quote must not swallow what follows it.
qsizetype ClosingQuote(QByteArrayView text, qsizetype open, char separator);

// Cuts a record into at most `count` fields; fewer when it has fewer. A
// quoted field loses its enclosing quotes and keeps one of every two
// inside; any other field ends at the next separator. The views point into
// record or into scratch and stay valid until scratch is used again.
void CutImportLine(QByteArrayView record, char separator, qsizetype count, std::vector<QByteArrayView> &fields,
                   std::string &scratch);
