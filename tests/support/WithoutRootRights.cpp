/*
 * Runs a check in a forked child that has given up root for a given user and groups, and returns
 * the child's exit code, or -1 when not root, when the fork or wait fails, or when the child did
 * not exit normally.
 */
#include "WithoutRootRights.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

int runAsUser(uid_t user, gid_t group, const std::vector<gid_t> &groups, const std::function<int()> &check)
{
    if (geteuid() != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        // The order matters: once setuid drops root, setgroups and setgid would be refused. Exit
        // code 98 lies outside the check's 0-97 range, so it marks this setup failure.
        if (setgroups(groups.size(), groups.data()) != 0 || setgid(group) != 0 || setuid(user) != 0)
            _exit(98);
        _exit(check());
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

int runWithoutRootRights(const std::function<int()> &check)
{
    if (geteuid() != 0)
        return check();
    return runAsUser(65534, 65534, {}, check);
}
