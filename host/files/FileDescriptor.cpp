#include "host/files/FileDescriptor.h"

#include <unistd.h>

namespace led {

FileDescriptor::~FileDescriptor()
{
    if (fd_ >= 0) ::close(fd_);
}

int FileDescriptor::close()
{
    // fd_ is -1 before the result is known, so the destructor cannot close the number again.
    const int result = ::close(std::exchange(fd_, -1));
    return result;
}

} // namespace led
