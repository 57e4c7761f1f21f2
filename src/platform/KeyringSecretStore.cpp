/*
 * Reads and writes secrets through keyring jobs and waits for each job to finish before returning.
 * Every write also goes to the session store. Once a job fails or times out, the keyring is no
 * longer asked and the session copy is served instead. A read that finds no entry keeps the
 * keyring in use. markUnavailable runs the callback at most once.
 */
#include "KeyringSecretStore.h"

#include "ServiceWait.h"

#include <qt6keychain/keychain.h>

#include <memory>

namespace {

const QString service = QStringLiteral("Karvelo");
// Long enough for the user to unlock the keyring when it asks.
constexpr int AnswerTimeoutMs = 120000;

// The keyring answers asynchronously; settings are read and written in one
// go. A job that does not answer in time is left to free itself.
template <class Job>
std::unique_ptr<Job> runToEnd(std::unique_ptr<Job> job)
{
    // With auto-delete off, a finished job is still there to be asked for its error and data.
    job->setAutoDelete(false);
    Job *running = job.get();
    if (ServiceWait::waitFor(running, &QKeychain::Job::finished, [running] { running->start(); }, AnswerTimeoutMs))
        return job;
    // A job that timed out frees itself when it finally finishes. The caller gets null and treats
    // it as a failure.
    QObject::connect(running, &QKeychain::Job::finished, running, &QObject::deleteLater);
    job.release();
    return nullptr;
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
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(service);
    job->setKey(name);
    job = runToEnd(std::move(job));
    if (job && job->error() == QKeychain::NoError)
        return job->textData();
    // Only a missing entry keeps the keyring in use. Any other error, or a timeout, falls back to
    // the session store for the rest of the session.
    if (!job || job->error() != QKeychain::EntryNotFound)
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
        auto job = std::make_unique<QKeychain::DeletePasswordJob>(service);
        job->setKey(name);
        job = runToEnd(std::move(job));
        if (job && (job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound))
            return true;
    } else {
        auto job = std::make_unique<QKeychain::WritePasswordJob>(service);
        job->setKey(name);
        job->setTextData(value);
        job = runToEnd(std::move(job));
        if (job && job->error() == QKeychain::NoError)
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
