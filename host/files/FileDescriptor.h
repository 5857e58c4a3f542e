#pragma once
// An open file descriptor owned by one scope: closed when the scope is left,
// also by an exception. close() closes it earlier and returns the result,
// since a delayed write error may show only there.

#include <utility>

namespace led {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }

    // Closes now: 0, or -1 with errno set.
    int close();

private:
    int fd_;
};

} // namespace led
