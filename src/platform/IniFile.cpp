/*
 * Reads an INI file into sections of name-value lines kept in file order, and looks them up by
 * name with case folded per Windows-1252 byte. load checks the file and its size before handing
 * the bytes to loadFromData, which rebuilds everything; lookups return the first match, so a
 * repeated section or name hides later ones.
 */
#include "IniFile.h"

#include "ReadableFile.h"
#include "WindowsTrim.h"

#include <QFile>

namespace {

// Lower case of a Windows-1252 byte: A-Z, the accented capitals 0xC0-0xDE
// (without the multiplication sign 0xD7) and the four capitals in 0x8A-0x9F.
unsigned char foldByte(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + 0x20);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 0x20);
    switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
    }
}

} // namespace

bool IniFile::sameName(const QByteArray &a, const QByteArray &b)
{
    // Bytes are compared one by one after folding, so "Name" and "NAME" match, but names of
    // different length never do.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (foldByte(static_cast<unsigned char>(a.at(i))) != foldByte(static_cast<unsigned char>(b.at(i))))
            return false;
    }
    return true;
}

bool IniFile::load(const QString &path, QString *error)
{
    QFile file;
    QString reason;
    if (!ReadableFile::open(file, path, &reason)) {
        if (error)
            *error = CannotOpenFileMessage(path, reason);
        return false;
    }
    // The size is checked first, then at most one byte more than the limit is read, so a file that
    // grows after the check is still caught.
    if (file.size() > MaxFileSize) {
        if (error)
            *error = QStringLiteral("Die Datei \"%1\" ist zu groß.").arg(path);
        return false;
    }
    const QByteArray data = file.read(MaxFileSize + 1);
    if (data.size() > MaxFileSize || file.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("Fehler beim Lesen der Datei \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    loadFromData(data);
    return true;
}

void IniFile::loadFromData(const QByteArray &data)
{
    // Earlier content is discarded, so loading twice does not merge files.
    m_sections.clear();
    Section *current = nullptr;
    for (const QByteArray &rawLine : data.split('\n')) {
        const QByteArray line = WindowsTrimmed(rawLine);
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            // Without a closing bracket the rest of the line is the name; text after "]" is
            // ignored.
            const QByteArray name = WindowsTrimmed(line.mid(1, close < 0 ? -1 : close - 1));
            m_sections.append(Section{name, {}});
            current = &m_sections.last();
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        // Lines before the first section and lines without "=" are skipped; the value may itself
        // contain "=", since only the first one splits.
        if (!current || eq < 0)
            continue;
        current->lines.append(Line{WindowsTrimmed(line.left(eq)), WindowsTrimmed(line.mid(eq + 1))});
    }
}

const IniFile::Section *IniFile::findSection(const QByteArray &name) const
{
    for (const Section &s : m_sections) {
        if (sameName(s.name, name))
            return &s;
    }
    return nullptr;
}

bool IniFile::hasSection(const QByteArray &section) const
{
    return findSection(section) != nullptr;
}

QList<IniFile::Line> IniFile::sectionLines(const QByteArray &section) const
{
    const Section *s = findSection(section);
    return s ? s->lines : QList<Line>{};
}

QByteArray IniFile::value(const QByteArray &section, const QByteArray &name) const
{
    return valueOf(sectionLines(section), name);
}

QByteArray IniFile::valueOf(const QList<Line> &lines, const QByteArray &name)
{
    for (const Line &l : lines) {
        if (sameName(l.name, name))
            return l.value;
    }
    // A missing section or name gives an empty value, which cannot be told from a present empty
    // one.
    return {};
}
