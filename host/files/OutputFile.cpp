#include "host/files/OutputFile.h"

#include "core/Errors.h"
#include "host/files/HostErrorNumbers.h"
#include "host/files/OwnDescriptor.h"
#include "host/files/WriteLoop.h"

#include <cerrno>
#include <cstring>
#include <optional>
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

[[noreturn]] void throwHostError(int hostErrno) { throw EInOutError(win32ErrorNumber(hostErrno), hostErrno); }

[[noreturn]] void throwLastError() { throwHostError(errno); }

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

// A descriptor of this process, shared with the copy: the same position, the
// same append mode. Closing the copy leaves the original open.
int duplicated(int fd)
{
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) throwLastError();
    return copy;
}

} // namespace

OutputFile::OutputFile(const std::filesystem::path& path)
    : buffer_(new char[kBufferSize]), fd_(openLockedAndEmptied(path)) {}

int OutputFile::openLockedAndEmptied(const std::filesystem::path& path)
{
    if (const std::optional<int> own = ownDescriptorNamed(path)) return duplicated(*own);
    const int fd = openForWritingWithoutWaiting(path, O_CREAT, kNewFileMode);
    if (fd < 0) throwLastError();
    if (lockAndEmptyIfRegular(fd)) return fd;
    const int failure = errno;
    ::close(fd);
    throwHostError(failure);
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
    if (const int failure = writeWhole(fd_, bytes); failure != 0) throwHostError(failure);
}

} // namespace led
