#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Where the memory figures come from: the process file system, the system
// file system and the process's limit of address space. Tests point the
// roots at trees of their own.
struct MemorySources
{
    QString procRoot = QStringLiteral("/proc");
    QString sysRoot = QStringLiteral("/sys");
    // RLIMIT_AS; empty when unlimited.
    std::optional<qint64> addressSpaceLimit;

    // The running process's.
    static MemorySources system();
};

// Memory the system can still hand this program: the smallest of what the
// system has free (free and reclaimable memory plus free swap), what the
// memory limits of the program's control groups leave (cgroup v2
// memory.max, v1 memory.limit_in_bytes, less what the group uses beyond
// its reclaimable file cache, up to the top group), and what its limit of
// address space leaves beside its present size. Empty where none of them
// can be told.
std::optional<qint64> AvailableMemoryBytes();
std::optional<qint64> AvailableMemoryBytes(const MemorySources &sources);
