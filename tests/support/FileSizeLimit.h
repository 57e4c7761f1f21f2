#pragma once

#include <sys/resource.h>

// Makes every write beyond a file size fail while it lives, as a device
// that is full at that byte: the system refuses with EFBIG. Works without
// rights; the signal the system sends for it is ignored meanwhile.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};
