#include "core/files/TextFiles.h"

#include "core/Errors.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <istream>
#include <sys/stat.h>
#include <unistd.h>

namespace led {

namespace {

// Permissions of a new file before the umask, as for any file a user creates.
constexpr mode_t kNewFileMode = 0666;
constexpr std::size_t kReadChunk = 65536;
// Tries at a free temporary name before giving up; names clash only when
// another run picked the same one at the same moment.
constexpr int kTemporaryNameTries = 100;

[[noreturn]] void failWith(const std::string& action, const std::filesystem::path& path, int errorNumber)
{
    throw Exception("Cannot " + action + " " + path.string() + ": " + std::strerror(errorNumber));
}

[[noreturn]] void failTooLong(const std::string& name)
{
    throw Exception("Cannot read " + name + ": it is longer than " + std::to_string(kTextFileLimit) +
                    " bytes, far more than a pattern or code file holds");
}

// Adds a chunk read from name, refusing the source once it passes the limit.
void appendBounded(std::string& text, const char* chunk, std::size_t count, const std::string& name)
{
    if (count > kTextFileLimit - text.size()) failTooLong(name);
    text.append(chunk, count);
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

// Sets the exceptions of a stream for one scope and puts the old ones back.
class StreamExceptions {
public:
    StreamExceptions(std::istream& in, std::ios::iostate mask) : in_(in), saved_(in.exceptions())
    {
        in_.exceptions(mask);
    }
    ~StreamExceptions()
    {
        in_.clear(in_.rdstate() & ~std::ios::badbit); // so that restoring the mask cannot throw
        in_.exceptions(saved_);
    }
    StreamExceptions(const StreamExceptions&) = delete;
    StreamExceptions& operator=(const StreamExceptions&) = delete;

private:
    std::istream& in_;
    std::ios::iostate saved_;
};

// A name beside path that no other file has yet, created and opened for
// writing; the descriptor is returned and name set.
int createTemporaryBeside(const std::filesystem::path& path, std::filesystem::path& name)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        name = path;
        name += "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, kNewFileMode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

void writeAll(int fd, std::string_view text, const std::filesystem::path& path)
{
    while (!text.empty()) {
        const ssize_t count = ::write(fd, text.data(), text.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            failWith("write", path, errno);
        }
        text.remove_prefix(static_cast<std::size_t>(count));
    }
}

} // namespace

std::string readWholeFile(const std::filesystem::path& path)
{
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) failWith("read", path, errno);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) failWith("read", path, errno);
    if (S_ISREG(status.st_mode) && static_cast<std::uintmax_t>(status.st_size) > kTextFileLimit) {
        failTooLong(path.string());
    }
    std::string text;
    char chunk[kReadChunk];
    for (;;) {
        const ssize_t count = ::read(file.get(), chunk, sizeof chunk);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            failWith("read", path, errno);
        }
        appendBounded(text, chunk, static_cast<std::size_t>(count), path.string());
    }
    return text;
}

std::string readWholeStream(std::istream& in, const std::string& name)
{
    std::string text;
    char chunk[kReadChunk];
    try {
        const StreamExceptions passOn(in, std::ios::badbit);
        do {
            in.read(chunk, sizeof chunk);
            appendBounded(text, chunk, static_cast<std::size_t>(in.gcount()), name);
        } while (in);
    } catch (const std::ios::failure&) {
        throw Exception("Cannot read " + name);
    }
    return text;
}

void writeWholeFile(const std::filesystem::path& path, std::string_view text)
{
    std::filesystem::path temporary;
    FileDescriptor file(createTemporaryBeside(path, temporary));
    if (file.get() < 0) failWith("write", path, errno);
    try {
        writeAll(file.get(), text, path);
        if (file.close() != 0) failWith("write", path, errno);
        if (::rename(temporary.c_str(), path.c_str()) != 0) failWith("write", path, errno);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
}

} // namespace led
