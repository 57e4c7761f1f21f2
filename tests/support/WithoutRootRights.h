#pragma once

#include <functional>

// Root reads and writes past every permission; checks of what a collector
// without the rights gets run in a child process that has given up its
// rights (nobody). Returns the check's result (0-97), or -1 when the child
// could not run it.
int runWithoutRootRights(const std::function<int()> &check);
