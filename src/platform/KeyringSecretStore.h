#pragma once

#include "SecretStore.h"

#include <functional>

// Secrets in the desktop keyring (Secret Service, KWallet) under the
// service "Karvelo". Where no keyring service answers, the secret is kept
// for the session only and the unavailable-callback runs once, so the user
// can be told that it will not be remembered.
class KeyringSecretStore : public SecretStore
{
public:
    explicit KeyringSecretStore(std::function<void()> onUnavailable = {});

    std::optional<QString> read(const QString &name) override;
    bool write(const QString &name, const QString &value) override;

    bool keyringAvailable() const { return m_available; }

private:
    void markUnavailable();

    SessionSecretStore m_session;
    std::function<void()> m_onUnavailable;
    bool m_available = true;
    bool m_told = false;
};
