#pragma once

#include "IniFile.h"

#include <QList>
#include <QString>

#include <optional>

// The tips shipped beside the program: "tipps.kvb", an INI file whose
// section "Tipps" holds one tip per line (any name, "=", the tip's text in
// Windows-1252). Tips are numbered from 0 in the order of the lines.
class TipsFile
{
public:
    static QString defaultPath(); // program folder + "tipps.kvb"

    // False when the file cannot be read (missing, too large, unreadable);
    // the list is then empty.
    bool load(const QString &path);
    void loadFromData(const QByteArray &data);

    int count() const { return int(m_lines.size()); }
    // The text of tip `index`, looked up by that line's name as the INI
    // reader does it (the first line of an equal name wins); nothing when
    // the index is outside the list.
    std::optional<QString> tipText(int index) const;

private:
    QList<IniFile::Line> m_lines;
};

// The tip after `lastShown`; after the last one (or from an index that is
// out of range, e.g. a damaged setting) the first follows.
int NextTipIndex(int lastShown, int count);
// "Tipp Nr. %d (von %d)" for the tip at `index`.
QString TipCounterText(int index, int count);
// Shown in place of a tip when there is none to show.
QString NoTipsText();
