#include "FailingClose.h"

#include <cerrno>
#include <optional>
#include <sys/stat.h>

extern "C" int __real_close(int fd);
extern "C" int __wrap_close(int fd);

namespace {

struct PendingFailure {
    std::filesystem::path path;
    int hostErrno;
};

std::optional<PendingFailure> pending;

// The file is matched by identity at the moment of closing, since the code
// file is created anew by the run that closes it.
bool isFileAt(int fd, const std::filesystem::path& path)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev
           && open.st_ino == named.st_ino;
}

} // namespace

void failNextCloseOf(const std::filesystem::path& path, int hostErrno)
{
    pending = PendingFailure{std::filesystem::absolute(path), hostErrno};
}

bool closeFailureIsPending() { return pending.has_value(); }

extern "C" int __wrap_close(int fd)
{
    const bool failureDue = pending && isFileAt(fd, pending->path);
    const int result = __real_close(fd);
    if (!failureDue || result != 0) return result;
    errno = pending->hostErrno;
    pending.reset();
    return -1;
}
