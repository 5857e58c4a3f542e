/*
 * Opens files and writes bytes by system calls, reporting failures as errno values; a full
 * descriptor is waited for in poll, then written again.
 */
#include "host/files/WriteLoop.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace led {

namespace {

constexpr int kWaitForever = -1; // poll's timeout

// Waits until fd takes bytes again; false with errno set when poll fails.
bool waitUntilWritable(int fd)
{
    pollfd request{.fd = fd, .events = POLLOUT, .revents = 0};
    // A hang-up or error on fd also ends the wait; the next write reports it.
    while (::poll(&request, 1, kWaitForever) < 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

} // namespace

int openForWritingWithoutWaiting(const std::filesystem::path& path, int flags, mode_t mode)
{
    const int fd = ::open(path.c_str(), flags | O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0) return -1;
    // Read first, so that clearing O_NONBLOCK keeps the other flags, such as O_APPEND.
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0 && ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == 0) return fd;
    // close may overwrite errno.
    const int failure = errno;
    ::close(fd);
    errno = failure;
    return -1;
}

int writeWhole(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written >= 0) {
            // With 10 bytes left, a write of 4 leaves 6.
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (errno == EINTR) continue;
        if ((errno == EAGAIN || errno == EWOULDBLOCK) && waitUntilWritable(fd)) continue;
        // After a failed wait, this is poll's error.
        return errno;
    }
    return 0;
}

} // namespace led
