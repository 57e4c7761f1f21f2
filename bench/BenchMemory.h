#pragma once

#include <QtGlobal>

#include <cstdio>
#include <cstring>

#include <unistd.h>

// Resident memory of the benchmark process, read from /proc. Zero where the
// system does not tell.

inline qint64 residentBytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return qint64(resident) * sysconf(_SC_PAGESIZE);
}

// Starts the peak anew from what is resident now.
inline bool resetPeakResident()
{
    FILE *f = std::fopen("/proc/self/clear_refs", "w");
    if (!f)
        return false;
    const bool reset = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && reset;
}

// The most that was resident since the start or the last reset.
inline qint64 peakResidentBytes()
{
    qint64 kilobytes = 0;
    if (FILE *f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            if (std::strncmp(line, "VmHWM:", 6) == 0) {
                kilobytes = std::atoll(line + 6);
                break;
            }
        }
        std::fclose(f);
    }
    return kilobytes * 1024;
}
