#pragma once

#include <QLockFile>

#include <memory>

// The program's running mark "Karvelo", held while the main window lives.
// A second copy starts normally; nobody waits on the mark.
class InstanceLock
{
public:
    InstanceLock();
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // True when this copy holds the mark, false when another copy does.
    bool held() const;

private:
    std::unique_ptr<QLockFile> m_lock;
};
