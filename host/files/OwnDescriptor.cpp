/*
 * Recognises output names that stand for an open descriptor, and compares descriptors by the file
 * behind them. Names are matched as text without asking the file system, so a symbolic link to
 * /dev/stdout is not recognised.
 */
#include "host/files/OwnDescriptor.h"

#include <charconv>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace led {

namespace {

// The name the command line gives the standard output, as for the inputs.
constexpr std::string_view kStandardStreamName = "-";
constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

// N of "<prefix>N", for N written in decimal digits alone.
std::optional<int> numberAfter(std::string_view prefix, std::string_view path)
{
    if (!path.starts_with(prefix)) return std::nullopt;
    const std::string_view digits = path.substr(prefix.size());
    int number = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars stops at the first character that is no digit, so end must reach the end of the
    // text: "1x" parses as 1 but is refused. It also accepts a minus sign, hence the last test,
    // which is reached only when digits is not empty. A number too large for int sets error.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || digits[0] == '-') {
        return std::nullopt;
    }
    return number;
}

} // namespace

std::optional<int> ownDescriptorNamed(const std::filesystem::path& path)
{
    const std::string& name = path.native();
    if (name == kStandardStreamName || name == "/dev/stdout") return kStandardOutput;
    if (name == "/dev/stderr") return kStandardError;
    // Kept in a named string because the loop below holds only a view of it.
    const std::string ownProcFolder = "/proc/" + std::to_string(::getpid()) + "/fd/";
    for (const std::string_view prefix : {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"),
                                          std::string_view(ownProcFolder)}) {
        if (const std::optional<int> number = numberAfter(prefix, name)) return number;
    }
    return std::nullopt;
}

bool descriptorsShareAFile(int a, int b)
{
    struct stat statusA {};
    struct stat statusB {};
    // Inode numbers are unique only within one device, so both fields must match. If either
    // descriptor is not open, fstat fails and the answer is false.
    return ::fstat(a, &statusA) == 0 && ::fstat(b, &statusB) == 0 && statusA.st_dev == statusB.st_dev &&
           statusA.st_ino == statusB.st_ino;
}

} // namespace led
