#pragma once
// The system calls under every file this program writes: opening for writing
// without waiting, and writing bytes whole. Both report the host's error
// number, so that each writer words the failure in its own convention (the
// code file's EInOutError numbers, the other files' "Cannot write PATH:
// reason").

#include <filesystem>
#include <string_view>
#include <sys/types.h>

namespace led {

// open(path, flags | O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode):
// a FIFO without a reader, or any file whose opening would wait, fails at
// once (ENXIO, EWOULDBLOCK) instead of freezing the program. Once open, the
// descriptor is made blocking again, so that its writes wait as usual.
// Returns the descriptor, or -1 with errno set.
int openForWritingWithoutWaiting(const std::filesystem::path& path, int flags, mode_t mode = 0);

// Writes every byte of bytes to fd, at its current position, resuming after
// a signal (EINTR) and after a short write. A descriptor that another
// program left non-blocking (a shared standard output) is waited for
// rather than failed (EAGAIN). Returns 0, or the error number of the write
// that failed (EPIPE when the reader of a pipe has gone).
int writeWhole(int fd, std::string_view bytes);

} // namespace led
