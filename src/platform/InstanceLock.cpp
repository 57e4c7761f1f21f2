/*
 * Creates the config folder and tries once, without waiting, to take the lock file there; with a
 * stale time of 0 an existing lock is never taken over for its age.
 */
#include "InstanceLock.h"

#include "AppPaths.h"

#include <QDir>

InstanceLock::InstanceLock()
{
    QDir().mkpath(AppPaths::configFolder());
    m_lock = std::make_unique<QLockFile>(AppPaths::configFolder() + QStringLiteral("Karvelo.lock"));
    m_lock->setStaleLockTime(0);
    m_lock->tryLock(0);
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::held() const
{
    return m_lock->isLocked();
}
