#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The registry's stand-in: one INI file in AppPaths::configFolder(). A key
// path such as "Software\Tarnholm\Karvelo\1.0" is a group of that file, its
// subkeys are nested groups. Bool and Integer values are stored as whole
// numbers and read back strictly; a value that is missing or not a whole
// number is a failed read, as a value of the wrong type is in the registry.
class RegistryKey
{
public:
    // The program's main key and its subkeys.
    static QString mainKeyPath();   // "Software\Tarnholm\Karvelo\1.0"
    static QString toolsKeyPath();  // main key + "\Tools"
    static QString barsKeyPath();   // main key + "\Bars"
    // The file behind all keys; created readable by its owner only.
    static QString storeFilePath();

    // Opens a key. With create the key (and the file) is made when missing;
    // without it a key that holds nothing yet counts as absent. Empty when
    // the store cannot be read or written.
    static std::unique_ptr<RegistryKey> open(const QString &keyPath, bool create);

    ~RegistryKey();
    RegistryKey(const RegistryKey &) = delete;
    RegistryKey &operator=(const RegistryKey &) = delete;

    bool valueExists(const QString &name) const;
    QStringList valueNames() const;

    std::optional<bool> readBool(const QString &name) const;
    std::optional<int> readInteger(const QString &name) const;
    // A missing value reads as empty: only Bool and Integer reads can fail.
    QString readString(const QString &name) const;

    void writeBool(const QString &name, bool value);
    void writeInteger(const QString &name, int value);
    void writeString(const QString &name, const QString &value);
    void deleteValue(const QString &name);

    // Writes pending changes; false when the file could not be written.
    bool flush();

private:
    explicit RegistryKey(const QString &group);
    std::unique_ptr<QSettings> m_settings;
};
