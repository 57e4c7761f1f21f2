#pragma once

#include <sys/types.h>

#include <functional>
#include <vector>

// Root reads and writes past every permission; checks of what a collector
// without the rights gets run in a child process that has given up its
// rights (nobody, in no further group). Returns the check's result (0-97),
// or -1 when the child could not run it.
int runWithoutRootRights(const std::function<int()> &check);

// The check in a child process that runs as `user` with the primary group
// `group` and the further groups `groups`, as a member of a shared group
// would. Needs root; -1 when the child could not run it.
int runAsUser(uid_t user, gid_t group, const std::vector<gid_t> &groups, const std::function<int()> &check);
