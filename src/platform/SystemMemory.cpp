#include "SystemMemory.h"

#include <QByteArray>
#include <QFile>

std::optional<qint64> AvailableMemoryBytes()
{
    // /proc/meminfo: one "Name:   value kB" line each.
    QFile info(QStringLiteral("/proc/meminfo"));
    if (!info.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    qint64 available = -1;
    qint64 swapFree = 0;
    for (QByteArray line = info.readLine(); !line.isEmpty(); line = info.readLine()) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon);
        const QList<QByteArray> value = line.mid(colon + 1).simplified().split(' ');
        bool ok = false;
        const qint64 kilobytes = value.value(0).toLongLong(&ok);
        if (!ok)
            continue;
        if (name == "MemAvailable")
            available = kilobytes * 1024;
        else if (name == "SwapFree")
            swapFree = kilobytes * 1024;
    }
    if (available < 0)
        return std::nullopt;
    return available + swapFree;
}
