#include "core/files/TextFiles.h"

#include "core/Errors.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <istream>
#include <iterator>
#include <unistd.h>

namespace led {

namespace {

// Permissions of a new file before the umask, as for any file a user creates.
constexpr mode_t kNewFileMode = 0666;
constexpr std::size_t kReadChunk = 65536;

[[noreturn]] void failWith(const std::string& action, const std::filesystem::path& path, int errorNumber)
{
    throw Exception("Cannot " + action + " " + path.string() + ": " + std::strerror(errorNumber));
}

// Closes the descriptor when the scope is left, also by an exception.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and returns close's result, since a delayed write error may show only here.
    int close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

} // namespace

std::string readWholeFile(const std::filesystem::path& path)
{
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) failWith("read", path, errno);
    std::string text;
    char chunk[kReadChunk];
    for (;;) {
        const ssize_t count = ::read(file.get(), chunk, sizeof chunk);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            failWith("read", path, errno);
        }
        text.append(chunk, static_cast<std::size_t>(count));
    }
    return text;
}

std::string readWholeStream(std::istream& in, const std::string& name)
{
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw Exception("Cannot read " + name);
    return text;
}

void writeWholeFile(const std::filesystem::path& path, std::string_view text)
{
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kNewFileMode));
    if (file.get() < 0) failWith("write", path, errno);
    while (!text.empty()) {
        const ssize_t count = ::write(file.get(), text.data(), text.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            failWith("write", path, errno);
        }
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    if (file.close() != 0) failWith("write", path, errno);
}

} // namespace led
