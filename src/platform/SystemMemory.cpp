#include "SystemMemory.h"

#include "ReadableFile.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <algorithm>
#include <limits>

#include <sys/resource.h>

namespace {

// The files read here are a few kilobytes; a larger one is not what it
// should be.
constexpr qint64 MaxFigureFileSize = 64 * 1024;

// The whole of a small system file, checked to be a file like any other
// outside input (no pipe or device where a figure should be).
std::optional<QByteArray> readSmallFile(const QString &path)
{
    QFile file;
    if (!ReadableFile::open(file, path))
        return std::nullopt;
    // Files of /proc and /sys report size 0: read up to the bound.
    QByteArray bytes = file.read(MaxFigureFileSize + 1);
    if (bytes.size() > MaxFigureFileSize || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

std::optional<qint64> wholeNumber(QByteArrayView text)
{
    const QByteArray trimmed = text.trimmed().toByteArray();
    if (trimmed.isEmpty() || !std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// The number after "name" in lines of "name value" or "name: value kB".
std::optional<qint64> namedValue(const QByteArray &text, QByteArrayView name)
{
    for (const QByteArray &line : text.split('\n')) {
        QByteArray rest = line;
        if (!rest.startsWith(name))
            continue;
        rest = rest.mid(name.size());
        if (rest.startsWith(':'))
            rest = rest.mid(1);
        else if (!rest.startsWith(' ') && !rest.startsWith('\t'))
            continue;
        const QList<QByteArray> words = rest.simplified().split(' ');
        return wholeNumber(words.value(0));
    }
    return std::nullopt;
}

std::optional<qint64> smaller(std::optional<qint64> a, std::optional<qint64> b)
{
    if (!a)
        return b;
    if (!b)
        return a;
    return std::min(*a, *b);
}

// /proc/meminfo: "MemAvailable" plus "SwapFree", in kB.
std::optional<qint64> systemAvailable(const MemorySources &sources)
{
    const std::optional<QByteArray> info = readSmallFile(sources.procRoot + QStringLiteral("/meminfo"));
    if (!info)
        return std::nullopt;
    const std::optional<qint64> available = namedValue(*info, "MemAvailable");
    if (!available)
        return std::nullopt;
    return (*available + namedValue(*info, "SwapFree").value_or(0)) * 1024;
}

// The cgroup of the process for a v1 controller ("memory") or, with an
// empty controller, of the v2 hierarchy ("0::/path").
std::optional<QByteArray> cgroupPath(const QByteArray &cgroups, QByteArrayView controller)
{
    for (const QByteArray &line : cgroups.split('\n')) {
        const qsizetype first = line.indexOf(':');
        const qsizetype second = first < 0 ? -1 : line.indexOf(':', first + 1);
        if (second < 0)
            continue;
        const QByteArray controllers = line.mid(first + 1, second - first - 1);
        const bool wanted = controller.isEmpty() ? (line.left(first) == "0" && controllers.isEmpty())
                                                 : controllers.split(',').contains(controller.toByteArray());
        if (wanted)
            return line.mid(second + 1).trimmed();
    }
    return std::nullopt;
}

struct CgroupFiles
{
    const char *limit;
    const char *usage;
    const char *inactiveFile;  // the reclaimable file cache in memory.stat
};

// What the limits of the group and of every group above it leave. A group
// path the mount does not show (a container sees its own group as the
// root) counts from the nearest one it shows.
std::optional<qint64> cgroupAvailable(const QString &mount, QByteArray path, const CgroupFiles &files)
{
    std::optional<qint64> least;
    for (;;) {
        const QString folder = mount + QString::fromUtf8(path);
        const std::optional<QByteArray> limitText = readSmallFile(folder + QLatin1Char('/') + QLatin1String(files.limit));
        // "max": no limit at this level.
        if (const std::optional<qint64> limit = limitText ? wholeNumber(*limitText) : std::nullopt) {
            const std::optional<QByteArray> usageText =
                readSmallFile(folder + QLatin1Char('/') + QLatin1String(files.usage));
            qint64 used = usageText ? wholeNumber(*usageText).value_or(0) : 0;
            if (const std::optional<QByteArray> stat = readSmallFile(folder + QStringLiteral("/memory.stat")))
                used -= std::min(used, namedValue(*stat, files.inactiveFile).value_or(0));
            least = smaller(least, std::max<qint64>(*limit - used, 0));
        }
        if (path.isEmpty() || path == "/")
            return least;
        const qsizetype slash = path.lastIndexOf('/');
        path = slash <= 0 ? QByteArray() : path.left(slash);
    }
}

std::optional<qint64> cgroupsAvailable(const MemorySources &sources)
{
    const std::optional<QByteArray> cgroups = readSmallFile(sources.procRoot + QStringLiteral("/self/cgroup"));
    if (!cgroups)
        return std::nullopt;
    const QString root = sources.sysRoot + QStringLiteral("/fs/cgroup");
    std::optional<qint64> least;
    if (const std::optional<QByteArray> v2 = cgroupPath(*cgroups, {}))
        least = cgroupAvailable(root, *v2, {"memory.max", "memory.current", "inactive_file"});
    if (const std::optional<QByteArray> v1 = cgroupPath(*cgroups, "memory"))
        least = smaller(least, cgroupAvailable(root + QStringLiteral("/memory"), *v1,
                                               {"memory.limit_in_bytes", "memory.usage_in_bytes", "total_inactive_file"}));
    return least;
}

// The address space limit less the process's present size ("VmSize", kB).
std::optional<qint64> addressSpaceAvailable(const MemorySources &sources)
{
    if (!sources.addressSpaceLimit)
        return std::nullopt;
    const std::optional<QByteArray> status = readSmallFile(sources.procRoot + QStringLiteral("/self/status"));
    const qint64 size = status ? namedValue(*status, "VmSize").value_or(0) * 1024 : 0;
    return std::max<qint64>(*sources.addressSpaceLimit - size, 0);
}

} // namespace

MemorySources MemorySources::system()
{
    MemorySources sources;
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        sources.addressSpaceLimit = qint64(std::min<rlim_t>(limit.rlim_cur, rlim_t(std::numeric_limits<qint64>::max())));
    return sources;
}

std::optional<qint64> AvailableMemoryBytes(const MemorySources &sources)
{
    std::optional<qint64> least = systemAvailable(sources);
    least = smaller(least, cgroupsAvailable(sources));
    least = smaller(least, addressSpaceAvailable(sources));
    return least;
}

std::optional<qint64> AvailableMemoryBytes()
{
    return AvailableMemoryBytes(MemorySources::system());
}
