#include "KeyringSecretStore.h"

#include <QEventLoop>

#include <qt6keychain/keychain.h>

namespace {

const QString service = QStringLiteral("Karvelo");

// The keyring answers asynchronously; settings are read and written in one go.
void runToEnd(QKeychain::Job &job)
{
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

KeyringSecretStore::KeyringSecretStore(std::function<void()> onUnavailable)
    : m_onUnavailable(std::move(onUnavailable))
{
}

std::optional<QString> KeyringSecretStore::read(const QString &name)
{
    if (!m_available)
        return m_session.read(name);
    QKeychain::ReadPasswordJob job(service);
    job.setKey(name);
    runToEnd(job);
    if (job.error() == QKeychain::NoError)
        return job.textData();
    if (job.error() != QKeychain::EntryNotFound)
        m_available = false;
    return m_session.read(name);
}

bool KeyringSecretStore::write(const QString &name, const QString &value)
{
    m_session.write(name, value);
    if (!m_available) {
        if (!value.isEmpty())
            markUnavailable();
        return false;
    }
    if (value.isEmpty()) {
        QKeychain::DeletePasswordJob job(service);
        job.setKey(name);
        runToEnd(job);
        if (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound)
            return true;
    } else {
        QKeychain::WritePasswordJob job(service);
        job.setKey(name);
        job.setTextData(value);
        runToEnd(job);
        if (job.error() == QKeychain::NoError)
            return true;
    }
    m_available = false;
    if (!value.isEmpty())
        markUnavailable();
    return false;
}

void KeyringSecretStore::markUnavailable()
{
    m_available = false;
    if (m_told)
        return;
    m_told = true;
    if (m_onUnavailable)
        m_onUnavailable();
}
