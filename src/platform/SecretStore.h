#pragma once

#include <QHash>
#include <QString>

#include <optional>

// Where secrets (the proxy password) live instead of the settings file.
class SecretStore
{
public:
    virtual ~SecretStore() = default;
    // Empty when there is no such secret or the store cannot be reached.
    virtual std::optional<QString> read(const QString &name) = 0;
    // False when the store cannot keep it.
    virtual bool write(const QString &name, const QString &value) = 0;
};

// Keeps secrets for the running session only.
class SessionSecretStore : public SecretStore
{
public:
    std::optional<QString> read(const QString &name) override;
    bool write(const QString &name, const QString &value) override;

private:
    QHash<QString, QString> m_values;
};
