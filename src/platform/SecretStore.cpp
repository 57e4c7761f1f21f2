#include "SecretStore.h"

// Holds secrets in a hash for the process's lifetime only.
std::optional<QString> SessionSecretStore::read(const QString &name)
{
    const auto it = m_values.constFind(name);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

bool SessionSecretStore::write(const QString &name, const QString &value)
{
    // An empty value removes the secret, so read() then gives no result.
    if (value.isEmpty())
        m_values.remove(name);
    else
        m_values.insert(name, value);
    return true;
}
