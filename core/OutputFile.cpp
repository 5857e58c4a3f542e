#include "core/OutputFile.h"

#include "core/Errors.h"
#include "core/HostErrorNumbers.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace led {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Lines are written out once this many bytes are pending; a whole code file
// stays well below it and so goes out in one write.
constexpr std::size_t kPendingLimit = 64 * 1024;

constexpr mode_t kNewFileMode = 0666; // less the umask, as for any new file

[[noreturn]] void throwLastError() { throw EInOutError(win32ErrorNumber(errno)); }

// The lock is a courtesy to other programs: only a writer that already holds
// it stops us; file systems without locks do not.
void lockAgainstOtherWriters(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) throwLastError();
}

// The file is emptied only after the lock is ours. Devices such as /dev/null
// cannot be truncated and need not be.
void emptyRegularFile(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0) throwLastError();
    if (S_ISREG(status.st_mode) && ::ftruncate(fd, 0) != 0) throwLastError();
}

} // namespace

OutputFile::OutputFile(const std::filesystem::path& path)
{
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, kNewFileMode);
    if (fd_ < 0) throwLastError();
    try {
        lockAgainstOtherWriters(fd_);
        emptyRegularFile(fd_);
    } catch (...) {
        ::close(fd_);
        throw;
    }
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

void OutputFile::writeLine(std::string_view line) { writeLine({line}); }

void OutputFile::writeLine(std::initializer_list<std::string_view> pieces)
{
    for (std::string_view piece : pieces) pending_.append(piece);
    pending_.append(kLineEnd);
    if (pending_.size() >= kPendingLimit) writePending();
}

void OutputFile::close()
{
    writePending();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) throwLastError();
}

void OutputFile::writePending()
{
    std::string_view rest = pending_;
    while (!rest.empty()) {
        const ssize_t written = ::write(fd_, rest.data(), rest.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            pending_.clear(); // what failed is not tried again on the way out
            throwLastError();
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    pending_.clear();
}

} // namespace led
