#include "core/files/OutputFile.h"

#include "core/Errors.h"
#include "core/files/HostErrorNumbers.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace led {

namespace {

// A whole code file (under 10 KiB with every cell lit) fits the buffer and
// so goes out in one write.
constexpr std::size_t kBufferSize = 64 * 1024;

constexpr mode_t kNewFileMode = 0666; // less the umask, as for any new file

[[noreturn]] void throwLastError() { throw EInOutError(win32ErrorNumber(errno)); }

// The file was opened without waiting; its writes may wait as usual.
bool clearNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// False only when another open file holds the lock (errno EWOULDBLOCK); a
// file system without locks (ENOLCK, EINVAL, EOPNOTSUPP) counts as locked.
bool lockExclusively(int fd)
{
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        return errno != EWOULDBLOCK;
    }
    return true;
}

// A regular file is locked and then emptied. A device or a FIFO has no
// content to keep whole nor to empty, and a lock on it would turn away every
// other program writing to, say, /dev/null at the same time; so it is left
// as it is.
bool lockAndEmptyIfRegular(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0) return false;
    if (!S_ISREG(status.st_mode)) return true;
    return lockExclusively(fd) && ::ftruncate(fd, 0) == 0;
}

} // namespace

OutputFile::OutputFile(const std::filesystem::path& path)
    : buffer_(new char[kBufferSize]), fd_(openLockedAndEmptied(path)) {}

int OutputFile::openLockedAndEmptied(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, kNewFileMode);
    if (fd < 0) throwLastError();
    if (clearNonBlocking(fd) && lockAndEmptyIfRegular(fd)) return fd;
    const int failure = errno;
    ::close(fd);
    throw EInOutError(win32ErrorNumber(failure));
}

OutputFile::~OutputFile()
{
    if (fd_ < 0) return;
    try {
        writePending();
    } catch (const EInOutError&) {
        // The failure that left the scope early is the one reported.
    }
    ::close(fd_);
}

void OutputFile::close()
{
    writePending();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) throwLastError();
}

void OutputFile::write(std::string_view bytes)
{
    if (bytes.size() > kBufferSize - pending_) {
        writePending();
        if (bytes.size() > kBufferSize) {
            writeAll(bytes);
            return;
        }
    }
    std::memcpy(buffer_.get() + pending_, bytes.data(), bytes.size());
    pending_ += bytes.size();
}

void OutputFile::writePending()
{
    const std::size_t size = pending_;
    pending_ = 0; // after a failure nothing is tried again on the way out
    writeAll({buffer_.get(), size});
}

void OutputFile::writeAll(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            throwLastError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace led
