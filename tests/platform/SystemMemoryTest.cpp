/*
 * Feeds AvailableMemoryBytes a fake /proc and /sys tree built in a temporary folder, plus an
 * optional address-space limit. It checks that the result is the smallest of the system's
 * available memory, the cgroup v1 or v2 headroom and the address-space headroom. Each MemoryCase
 * lists the files to write and the expected figure. writeTree creates those files, and fakeSources
 * points MemorySources at the tree.
 */
#include "SystemMemory.h"
#include "TestPipe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr qint64 MB = qint64(1) << 20;

// meminfo telling 8 GiB available.
const char *const EightGiB = "MemTotal:       16000000 kB\nMemFree:  100 kB\nMemAvailable:    8388608 kB\nSwapFree:  0 kB\n";

// One scenario: its files relative to the fake root, an optional address-space limit, and the
// expected figure, where no value means no answer.
struct MemoryCase
{
    const char *name;
    std::vector<std::pair<const char *, QByteArray>> files;  // below the fake root
    std::optional<qint64> addressSpaceLimit;
    std::optional<qint64> expected;
};

void writeTree(const QString &root, const MemoryCase &c)
{
    for (const auto &[name, bytes] : c.files) {
        const QString path = root + QLatin1Char('/') + QLatin1String(name);
        // Parent folders are made first, since most files lie several levels below sys/fs/cgroup.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
}

MemorySources fakeSources(const QString &root, std::optional<qint64> addressSpaceLimit)
{
    MemorySources sources;
    sources.procRoot = root + QStringLiteral("/proc");
    sources.sysRoot = root + QStringLiteral("/sys");
    sources.addressSpaceLimit = addressSpaceLimit;
    return sources;
}

} // namespace

TEST(SystemMemoryTest, TheSmallestOfTheLimitsTheProcessHas)
{
    // The v2 group's path comes from the "0::" line. When the app's own memory.max says "max", the
    // parent user.slice's limit applies: 300 MB less 50 MB in use leaves 250 MB.
    const QByteArray v2App = "0::/user.slice/app.scope\n";
    // The v1 path is taken from the line naming the memory controller. When nothing lies at that
    // path below the mount, the mount's own files serve and give 256 MB. The near-64-bit
    // "unlimited" v1 value leaves the 8 GiB system figure.
    const QByteArray v1Docker = "12:cpu,cpuacct:/x\n4:memory:/docker/abc\n0::/\n";
    // Worked figures: 1000 kB available plus 24 kB swap free is 1 MB. For v2, 600 MB less 100 MB
    // in use plus 20 MB inactive file cache gives 520 MB. For v1, 500 less 200 plus 50 gives 350
    // MB. The address space case is 1000 MB less 300 MB VmSize, so 700 MB. In the smallest case,
    // 600 less 300 beats the cgroup's 600. Use above the limit gives 0, not a negative figure.
    // Unparsable limits are ignored, and an empty tree gives no answer.
    const MemoryCase cases[] = {
        {"only the system's figure", {{"proc/meminfo", "MemAvailable: 1000 kB\nSwapFree: 24 kB\n"}}, {}, MB},
        {"cgroup v2 limit less its use beyond the file cache",
         {{"proc/meminfo", EightGiB},
          {"proc/self/cgroup", v2App},
          {"sys/fs/cgroup/user.slice/app.scope/memory.max", "629145600\n"},
          {"sys/fs/cgroup/user.slice/app.scope/memory.current", "104857600\n"},
          {"sys/fs/cgroup/user.slice/app.scope/memory.stat", "anon 1\ninactive_file 20971520\nactive_file 5\n"}},
         {}, 520 * MB},
        {"cgroup v2 limit of a group above",
         {{"proc/meminfo", EightGiB},
          {"proc/self/cgroup", v2App},
          {"sys/fs/cgroup/user.slice/app.scope/memory.max", "max\n"},
          {"sys/fs/cgroup/user.slice/memory.max", "314572800\n"},
          {"sys/fs/cgroup/user.slice/memory.current", "52428800\n"}},
         {}, 250 * MB},
        {"cgroup v2 seen from inside a container",
         {{"proc/meminfo", EightGiB},
          {"proc/self/cgroup", "0::/\n"},
          {"sys/fs/cgroup/memory.max", "419430400\n"},
          {"sys/fs/cgroup/memory.current", "0\n"}},
         {}, 400 * MB},
        {"cgroup v1 limit",
         {{"proc/meminfo", EightGiB},
          {"proc/self/cgroup", v1Docker},
          {"sys/fs/cgroup/memory/docker/abc/memory.limit_in_bytes", "524288000\n"},
          {"sys/fs/cgroup/memory/docker/abc/memory.usage_in_bytes", "209715200\n"},
          {"sys/fs/cgroup/memory/docker/abc/memory.stat", "cache 1\ntotal_inactive_file 52428800\n"}},
         {}, 350 * MB},
        {"cgroup v1 group the mount shows as its root",
         {{"proc/meminfo", EightGiB},
          {"proc/self/cgroup", v1Docker},
          {"sys/fs/cgroup/memory/memory.limit_in_bytes", "268435456\n"},
          {"sys/fs/cgroup/memory/memory.usage_in_bytes", "0\n"}},
         {}, 256 * MB},
        {"cgroup v1 without a limit",
         {{"proc/meminfo", EightGiB},
          {"proc/self/cgroup", v1Docker},
          {"sys/fs/cgroup/memory/docker/abc/memory.limit_in_bytes", "9223372036854771712\n"},
          {"sys/fs/cgroup/memory/docker/abc/memory.usage_in_bytes", "209715200\n"}},
         {}, 8192 * MB},
        {"address space limit less the present size",
         {{"proc/meminfo", EightGiB}, {"proc/self/status", "Name:\tkarvelo\nVmPeak:\t 400000 kB\nVmSize:\t  307200 kB\n"}},
         1000 * MB, 700 * MB},
        {"the smallest of all",
         {{"proc/meminfo", EightGiB},
          {"proc/self/cgroup", v2App},
          {"proc/self/status", "VmSize:\t  307200 kB\n"},
          {"sys/fs/cgroup/user.slice/app.scope/memory.max", "629145600\n"},
          {"sys/fs/cgroup/user.slice/app.scope/memory.current", "0\n"}},
         600 * MB, 300 * MB},
        {"use above the limit leaves nothing",
         {{"proc/meminfo", EightGiB},
          {"proc/self/cgroup", v2App},
          {"sys/fs/cgroup/user.slice/app.scope/memory.max", "104857600\n"},
          {"sys/fs/cgroup/user.slice/app.scope/memory.current", "157286400\n"}},
         {}, 0},
        {"figures that are no numbers are no limits",
         {{"proc/meminfo", EightGiB},
          {"proc/self/cgroup", v2App},
          {"sys/fs/cgroup/user.slice/app.scope/memory.max", "12abc\n"},
          {"sys/fs/cgroup/user.slice/memory.max", "\n"}},
         {}, 8192 * MB},
        {"nothing to tell", {}, {}, {}},
    };
    // Each case gets a fresh temporary root, so no files carry over from one case to the next.
    for (const MemoryCase &c : cases) {
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        writeTree(root.path(), c);
        EXPECT_EQ(AvailableMemoryBytes(fakeSources(root.path(), c.addressSpaceLimit)), c.expected) << c.name;
    }
}

TEST(SystemMemoryTest, PipeWhereAFigureShouldBeIsNoLimit)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    writeTree(root.path(), {"", {{"proc/meminfo", EightGiB}, {"proc/self/cgroup", "0::/\n"}}, {}, {}});
    ASSERT_TRUE(QDir().mkpath(root.path() + QStringLiteral("/sys/fs/cgroup")));
    // A pipe sits where memory.max should be; it must be skipped without reading, leaving the 8
    // GiB figure from meminfo.
    const TestPipe pipe(root.path() + QStringLiteral("/sys/fs/cgroup/memory.max"));
    ASSERT_TRUE(pipe.made());
    const TestPipe::Guard guard(pipe);
    EXPECT_EQ(AvailableMemoryBytes(fakeSources(root.path(), {})), 8192 * MB);
    // The unreleased guard shows that the figure was given without waiting on the pipe for a
    // writer.
    EXPECT_FALSE(guard.released());
}
