#pragma once

#include <QtGlobal>

#include <optional>

// Memory the system can still hand this program: free and reclaimable
// memory plus free swap. Empty where the system does not tell.
std::optional<qint64> AvailableMemoryBytes();
