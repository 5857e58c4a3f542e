#pragma once
// Lowers the size limit for files this process writes (RLIMIT_FSIZE) for as
// long as the object lives. SIGXFSZ is ignored meanwhile, so a write that
// reaches the limit fails with EFBIG instead of ending the process; a write
// that would cross it writes up to the limit and reports the bytes it wrote.

#include <csignal>
#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_ {};
    struct sigaction savedAction_ {};
};
