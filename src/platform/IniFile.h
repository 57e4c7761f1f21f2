#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A read-only INI file held in memory. Unlike QSettings it keeps the lines of
// a section in file order and leaves the bytes as they are (Windows-1252 in
// the files this program reads). Section and key names match without regard
// to case; a line is split at its first "=".
class IniFile
{
public:
    struct Line
    {
        QByteArray name;
        QByteArray value;
    };

    // Larger files are refused: the files read this way are small text files.
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

    // Reads the whole file; on failure returns false with a German message.
    bool load(const QString &path, QString *error = nullptr);
    void loadFromData(const QByteArray &data);

    bool hasSection(const QByteArray &section) const;
    // The name=value lines of the first section of that name, in file order.
    // Lines without "=", blank lines and ";" comments are left out.
    QList<Line> sectionLines(const QByteArray &section) const;
    // The value of the first line of that name in the section; empty if none.
    QByteArray value(const QByteArray &section, const QByteArray &name) const;

    // The value of the first line called `name`, as a string list's name
    // look-up does it.
    static QByteArray valueOf(const QList<Line> &lines, const QByteArray &name);
    // Equality of names without regard to case (A-Z and the Windows-1252
    // letters with an upper and lower form).
    static bool sameName(const QByteArray &a, const QByteArray &b);

private:
    struct Section
    {
        QByteArray name;
        QList<Line> lines;
    };
    const Section *findSection(const QByteArray &name) const;

    QList<Section> m_sections;
};
