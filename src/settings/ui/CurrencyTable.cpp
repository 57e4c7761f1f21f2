/*
 * Reads the currency table file into name and value entries sorted by name, and looks values up by
 * name. load checks existence, readability and size before loadFromData parses the lines; any
 * failure leaves the table empty and reports a German message.
 */
#include "CurrencyTable.h"

#include "AppPaths.h"
#include "Cp1252Codec.h"
#include "ReadableFile.h"
#include "SystemErrorText.h"

#include <QFile>

#include <algorithm>

QString CurrencyTable::defaultPath()
{
    QString folder = AppPaths::programFolder();
    // An empty program folder gives the bare file name.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + fileName();
}

bool CurrencyTable::load(const QString &path, QString *error)
{
    // Cleared first, so every failure below leaves the table empty.
    m_entries.clear();
    auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (!QFile::exists(path))
        return fail(QStringLiteral("Die Währungstabelle \"%1\" wurde nicht gefunden.").arg(path));
    QFile file;
    QString reason;
    if (!ReadableFile::open(file, path, &reason)) {
        return fail(WithSystemReason(QStringLiteral("Die Währungstabelle \"%1\" kann nicht gelesen werden.").arg(path),
                                     reason));
    }
    if (file.size() > MaxFileSize)
        return fail(QStringLiteral("Die Währungstabelle \"%1\" ist zu groß.").arg(path));
    // At most one byte beyond the limit is read, so a file that grew after the size check is still
    // refused without reading all of it.
    const QByteArray data = file.read(MaxFileSize + 1);
    if (data.size() > MaxFileSize)
        return fail(QStringLiteral("Die Währungstabelle \"%1\" ist zu groß.").arg(path));
    loadFromData(data);
    if (m_entries.isEmpty())
        return fail(QStringLiteral("Die Währungstabelle \"%1\" enthält keine gültigen Einträge.").arg(path));
    return true;
}

void CurrencyTable::loadFromData(const QByteArray &data)
{
    m_entries.clear();
    for (const QByteArray &rawLine : data.split('\n')) {
        // trimmed also removes a trailing carriage return, so CRLF lines parse like LF lines.
        const QByteArray line = rawLine.trimmed();
        const qsizetype equals = line.indexOf('=');
        // An index of 0 skips lines starting with "=", and -1 skips lines without one; lines
        // holding a NUL byte are dropped.
        if (equals <= 0 || line.contains('\0'))
            continue;
        const QString name = Cp1252Codec::toUnicode(line.left(equals).trimmed());
        if (name.isEmpty())
            continue;
        // "DM = 1,95583" gives the name "DM" and the value "1,95583"; the value may be empty.
        m_entries.append({name, Cp1252Codec::toUnicode(line.mid(equals + 1).trimmed())});
    }
    // The stable sort keeps file order among names equal apart from case, so valueOf finds the one
    // that came first in the file.
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
}

QStringList CurrencyTable::names() const
{
    QStringList result;
    result.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        result.append(entry.name);
    return result;
}

QString CurrencyTable::valueOf(const QString &name) const
{
    // A linear search over the sorted entries; no match returns an empty string.
    for (const Entry &entry : m_entries) {
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return entry.value;
    }
    return {};
}
