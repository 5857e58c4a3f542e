/*
 * Refills a stream's get area from a descriptor, one read(2) per refill.
 */
#include "host/files/DescriptorInput.h"

#include "core/Errors.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <utility>

namespace led {

DescriptorInput::DescriptorInput(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}

DescriptorInput::int_type DescriptorInput::underflow()
{
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    for (;;) {
        const ssize_t count = ::read(fd_, buffer_, kBufferSize);
        if (count == 0) return traits_type::eof();
        if (count > 0) {
            // A short read is enough: 10 bytes from a pipe make a get area of 10, and the next
            // underflow reads on.
            setg(buffer_, buffer_, buffer_ + count);
            return traits_type::to_int_type(*gptr());
        }
        // EINTR means a signal came before any byte was read, so the loop tries again.
        if (errno != EINTR) throw Exception("Cannot read " + name_ + ": " + std::strerror(errno));
    }
}

} // namespace led
