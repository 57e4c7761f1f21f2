#pragma once

#include <QString>

// What really stands at a name the program is to write, found step by step
// the way the system finds the file it opens under that name: the name is
// made absolute without tidying its "..", every folder part is resolved by
// the system (a linked folder is followed first, and ".." goes up from
// where it points), and a link's target is read from the folder the link
// really sits in. Tidying the name as text first would lead elsewhere as
// soon as a linked folder comes before a "..".
struct WriteTarget
{
    // The file at the end of the links, or the name itself: its real
    // folder and its last part.
    QString path;
    // The real folder, free of links and "..": the save's hidden files and
    // the backup go here, beside the file.
    QString folder;
    bool exists = false;
    // Why it must not be written; empty when it may. A file without any
    // write bit or that the user may not write, and anything but a regular
    // file, are refused, as a plain write of them would fail.
    QString problem;

    // A name that cannot be looked at counts as a new file: creating it
    // then fails with the system's reason.
    static WriteTarget resolve(const QString &name);
};
