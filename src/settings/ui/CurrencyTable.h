#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The currency table "waehrung.umr" beside the program: one currency a line,
// name "=" conversion value (a comma or a point as decimal mark),
// Windows-1252 text. Entries are kept sorted by name, without regard to case.
class CurrencyTable
{
public:
    struct Entry
    {
        QString name;
        QString value;
    };

    static constexpr qint64 MaxFileSize = 1024 * 1024;
    static QString fileName() { return QStringLiteral("waehrung.umr"); }
    // The table's place: the program folder.
    static QString defaultPath();

    // Reads the file; on failure the table is empty and error holds a German
    // message.
    bool load(const QString &path, QString *error = nullptr);
    // Lines without "=" or without a name are skipped.
    void loadFromData(const QByteArray &data);

    bool isEmpty() const { return m_entries.isEmpty(); }
    QStringList names() const;
    // The value of the first entry of that name (case ignored); empty if none.
    QString valueOf(const QString &name) const;

private:
    QList<Entry> m_entries;
};
