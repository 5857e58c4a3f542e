#include "core/files/TextFiles.h"

#include "core/Errors.h"
#include "core/files/SameFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <istream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace led {

namespace {

// Permissions of a new file before the umask, as for any file a user creates.
constexpr mode_t kNewFileMode = 0666;
constexpr std::size_t kReadChunk = 65536;
// The permission bits of a replaced file, which its replacement keeps.
constexpr mode_t kPermissionBits = 07777;
// Temporary names taken by other files before one is free: far more than
// concurrent saves of one file could take.
constexpr unsigned kNameAttempts = 100;

[[noreturn]] void failWith(const std::string& action, const std::filesystem::path& path, int errorNumber)
{
    throw Exception("Cannot " + action + " " + path.string() + ": " + std::strerror(errorNumber));
}

[[noreturn]] void failTooLong(const std::string& name, const ReadLimit& limit)
{
    throw Exception("Cannot read " + name + ": it is longer than " + std::to_string(limit.bytes) +
                    " bytes, far more than " + limit.expected);
}

// Adds a chunk read from name, refusing the source once it passes the limit.
void appendBounded(std::string& text, const char* chunk, std::size_t count, const std::string& name,
                   const ReadLimit& limit)
{
    if (count > limit.bytes - text.size()) failTooLong(name, limit);
    text.append(chunk, count);
}

// Closes the descriptor when the scope is left, also by an exception.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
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

// A link is followed, so that saving through it keeps the link and replaces
// the file it points to.
std::filesystem::path followedLink(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_symlink(path, error) ? placeWrittenTo(path) : path;
}

// Devices and pipes (/dev/null, /dev/stdout) cannot be replaced: they are
// written as they are. Opening does not wait for a reader of a pipe.
void writeInPlace(const std::filesystem::path& path, std::string_view text)
{
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) failWith("write", path, errno);
    ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
    writeAll(file.get(), text, path);
    if (file.close() != 0) failWith("write", path, errno);
}

// A new file beside the target, under a name no other file has, that takes
// the target's place only when it is complete, and is removed otherwise.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target) : file_(-1)
    {
        for (unsigned attempt = 0; attempt < kNameAttempts; ++attempt) {
            path_ = target;
            path_ += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(nextNumber()) ;
            file_ = FileDescriptor(::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode));
            if (file_.get() >= 0) return;
            if (errno != EEXIST) failWith("write", target, errno);
        }
        failWith("write", target, EEXIST);
    }
    ~TemporaryFile()
    {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int descriptor() const { return file_.get(); }

    void replace(const std::filesystem::path& target)
    {
        if (file_.close() != 0) failWith("write", target, errno);
        if (::rename(path_.c_str(), target.c_str()) != 0) failWith("write", target, errno);
        path_.clear();
    }

private:
    static unsigned long nextNumber()
    {
        static std::atomic<unsigned long> counter{0};
        return counter++;
    }

    std::filesystem::path path_;
    FileDescriptor file_;
};

} // namespace

std::string readWholeFile(const std::filesystem::path& path, const ReadLimit& limit)
{
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) failWith("read", path, errno);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) failWith("read", path, errno);
    if (S_ISREG(status.st_mode) && static_cast<std::uintmax_t>(status.st_size) > limit.bytes) {
        failTooLong(path.string(), limit);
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
        appendBounded(text, chunk, static_cast<std::size_t>(count), path.string(), limit);
    }
    return text;
}

std::string readWholeStream(std::istream& in, const std::string& name, const ReadLimit& limit)
{
    std::string text;
    char chunk[kReadChunk];
    try {
        const StreamExceptions passOn(in, std::ios::badbit);
        do {
            in.read(chunk, sizeof chunk);
            appendBounded(text, chunk, static_cast<std::size_t>(in.gcount()), name, limit);
        } while (in);
    } catch (const std::ios::failure&) {
        throw Exception("Cannot read " + name);
    }
    return text;
}

void writeWholeFile(const std::filesystem::path& path, std::string_view text)
{
    const std::filesystem::path target = followedLink(path);
    struct stat status {};
    const bool exists = ::stat(target.c_str(), &status) == 0;
    if (exists && !S_ISREG(status.st_mode)) {
        writeInPlace(target, text);
        return;
    }
    TemporaryFile temporary(target);
    writeAll(temporary.descriptor(), text, target);
    if (exists) ::fchmod(temporary.descriptor(), status.st_mode & kPermissionBits);
    if (::fsync(temporary.descriptor()) != 0) failWith("write", target, errno);
    temporary.replace(target);
}

} // namespace led
