#include "host/files/TextFiles.h"

#include "core/Errors.h"
#include "core/sentences/Catalogue.h"
#include "host/files/FileDescriptor.h"
#include "host/files/OwnDescriptor.h"
#include "host/files/SameFile.h"
#include "host/files/TemporaryFile.h"
#include "host/files/WriteLoop.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <istream>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace led {

namespace {

constexpr std::size_t kReadChunk = 65536;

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
    if (const int failure = writeWhole(fd, text); failure != 0) failWith("write", path, failure);
}

// A link is followed, so that saving through it keeps the link and replaces
// the file it points to. A loop of links leads nowhere and is refused, as
// cp refuses it, rather than replaced by a file.
std::filesystem::path followedLink(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error)) return path;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 && errno == ELOOP) failWith("write", path, ELOOP);
    return placeWrittenTo(path);
}

// Whether this user may write the existing file, as open(O_WRONLY) would
// decide: a read-only file is refused for anyone but root, as cp refuses it,
// though the folder would let it be replaced.
bool mayWrite(const std::filesystem::path& path) { return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

// The existing regular file written over where it is: its bytes from the
// start, then cut to the new length. Every name (hard link) of the file sees
// the new content; a failure half-way leaves it damaged, hence the note.
void writeRegularInPlace(const std::filesystem::path& path, std::string_view text)
{
    FileDescriptor file(openForWritingWithoutWaiting(path, 0));
    if (!file.isOpen()) failWith("write", path, errno);
    writeAll(file.get(), text, path);
    if (::ftruncate(file.get(), static_cast<off_t>(text.size())) != 0 || ::fsync(file.get()) != 0 ||
        file.close() != 0) {
        failWith("write", path, errno);
    }
}


// A folder the user cannot create files in, though the file in it may be
// writable.
bool isFolderRefusal(int errorNumber) { return errorNumber == EACCES || errorNumber == EPERM; }

// Devices and pipes (/dev/null, /dev/stdout) cannot be replaced: they are
// written as they are. Opening does not wait for a reader of a pipe.
void writeInPlace(const std::filesystem::path& path, std::string_view text)
{
    FileDescriptor file(openForWritingWithoutWaiting(path, O_TRUNC));
    if (file.get() < 0) failWith("write", path, errno);
    writeAll(file.get(), text, path);
    if (file.close() != 0) failWith("write", path, errno);
}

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

std::string writeWholeFile(const std::filesystem::path& path, std::string_view text, Language noteLanguage)
{
    if (const std::optional<int> own = ownDescriptorNamed(path)) {
        writeAll(*own, text, path);
        return {};
    }
    const std::filesystem::path target = followedLink(path);
    struct stat status {};
    const bool exists = ::stat(target.c_str(), &status) == 0;
    if (exists && !S_ISREG(status.st_mode)) {
        writeInPlace(target, text);
        return {};
    }
    if (exists && !mayWrite(target)) failWith("write", target, EACCES);
    if (exists && status.st_nlink > 1) {
        writeRegularInPlace(target, text);
        return sentence(SentenceKey::SavedInPlaceForHardLinks, noteLanguage,
                        {target.string(), std::to_string(status.st_nlink)});
    }
    std::optional<TemporaryFile> temporary;
    try {
        temporary.emplace(target);
    } catch (const std::system_error& error) {
        if (!exists || !isFolderRefusal(error.code().value())) failWith("write", target, error.code().value());
        writeRegularInPlace(target, text);
        return sentence(SentenceKey::SavedInPlaceForFolder, noteLanguage, {target.string()});
    }
    writeAll(temporary->descriptor(), text, target);
    if (exists) temporary->keepPermissionsOf(status);
    if (::fsync(temporary->descriptor()) != 0) failWith("write", target, errno);
    if (const int failure = temporary->replace(target); failure != 0) failWith("write", target, failure);
    return {};
}

} // namespace led
