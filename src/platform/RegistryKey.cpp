/*
 * Keeps each key as a group of one INI file read through QSettings: open() checks and, when asked,
 * creates the store file before scoping a QSettings to the group, values are written as decimal or
 * plain text, and every flush narrows the file's permissions back to its owner.
 */
#include "RegistryKey.h"

#include "AppPaths.h"
#include "ReadableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Backslashes become slashes, so the key path A\B\C names the nested QSettings group A/B/C.
QString groupOf(const QString &keyPath)
{
    QString group = keyPath;
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return group;
}

// Creates the store file readable by its owner only, so that nothing the
// settings hold is open to other users of the machine.
bool ensureStoreFile(const QString &path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    // An existing file is opened read-write without truncating it, which only tests that it can be
    // written; a new one is created empty with owner-only permissions.
    if (file.exists())
        return file.open(QIODevice::ReadWrite);
    return file.open(QIODevice::WriteOnly, ownerOnly);
}

} // namespace

QString RegistryKey::mainKeyPath() { return QStringLiteral("Software\\Tarnholm\\Karvelo\\1.0"); }
QString RegistryKey::toolsKeyPath() { return mainKeyPath() + QStringLiteral("\\Tools"); }
QString RegistryKey::barsKeyPath() { return mainKeyPath() + QStringLiteral("\\Bars"); }

QString RegistryKey::storeFilePath()
{
    return AppPaths::configFolder() + QStringLiteral("Karvelo.ini");
}

std::unique_ptr<RegistryKey> RegistryKey::open(const QString &keyPath, bool create)
{
    const QString path = storeFilePath();
    // A pipe, device or folder in the file's place, or a file that cannot
    // be read, is a key that cannot be opened; reading a pipe would wait
    // for a writer for good.
    if (QFileInfo::exists(path) && !ReadableFile::problem(path).isEmpty())
        return nullptr;
    if (create) {
        if (!ensureStoreFile(path))
            return nullptr;
    } else if (!QFileInfo::exists(path)) {
        return nullptr;
    }
    std::unique_ptr<RegistryKey> key(new RegistryKey(groupOf(keyPath)));
    // A store that QSettings could not read or parse yields no key.
    if (key->m_settings->status() != QSettings::NoError)
        return nullptr;
    // Without create, a group with neither values nor subgroups counts as absent, even though the
    // file exists.
    if (!create && key->m_settings->childKeys().isEmpty() && key->m_settings->childGroups().isEmpty())
        return nullptr;
    return key;
}

RegistryKey::RegistryKey(const QString &group)
    : m_settings(std::make_unique<QSettings>(storeFilePath(), QSettings::IniFormat))
{
    m_settings->beginGroup(group);
}

RegistryKey::~RegistryKey()
{
    flush();
}

bool RegistryKey::valueExists(const QString &name) const
{
    return m_settings->contains(name);
}

QStringList RegistryKey::valueNames() const
{
    return m_settings->childKeys();
}

std::optional<bool> RegistryKey::readBool(const QString &name) const
{
    // Any nonzero integer is true: "2" reads as true, while "x" or a missing value gives no
    // result.
    const std::optional<int> number = readInteger(name);
    if (!number)
        return std::nullopt;
    return *number != 0;
}

std::optional<int> RegistryKey::readInteger(const QString &name) const
{
    const QVariant value = m_settings->value(name);
    // QSettings reads an unquoted INI value that contains commas as a string list, and such a
    // value is never taken as an integer.
    if (!value.isValid() || value.typeId() == QMetaType::QStringList)
        return std::nullopt;
    bool ok = false;
    const int number = value.toString().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

QString RegistryKey::readString(const QString &name) const
{
    const QVariant value = m_settings->value(name);
    // Rejoins a value that QSettings split at its commas, so "a,b" reads back as text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

void RegistryKey::writeBool(const QString &name, bool value)
{
    writeInteger(name, value ? 1 : 0);
}

void RegistryKey::writeInteger(const QString &name, int value)
{
    m_settings->setValue(name, QString::number(value));
}

void RegistryKey::writeString(const QString &name, const QString &value)
{
    m_settings->setValue(name, value);
}

void RegistryKey::deleteValue(const QString &name)
{
    m_settings->remove(name);
}

bool RegistryKey::flush()
{
    m_settings->sync();
    // Rewriting the file must not widen who may read it.
    QFile::setPermissions(storeFilePath(), ownerOnly);
    return m_settings->status() == QSettings::NoError;
}
