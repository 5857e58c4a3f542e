#include "host/files/SameFile.h"

#include <sys/stat.h>
#include <system_error>

namespace led {

namespace fs = std::filesystem;

namespace {

// The most links followed in a row, as Linux allows (MAXSYMLINKS).
constexpr int kLinkHops = 40;

// Where a new file written at path would be created: the links at its end
// followed (a dangling link creates its target), then the folders on the way
// made canonical as far as they exist.
} // namespace

bool nameTheSameFile(const fs::path& a, const fs::path& b)
{
    if (a == b) return true;
    struct stat statusA {};
    struct stat statusB {};
    const bool aExists = ::stat(a.c_str(), &statusA) == 0;
    const bool bExists = ::stat(b.c_str(), &statusB) == 0;
    if (aExists && bExists) return statusA.st_dev == statusB.st_dev && statusA.st_ino == statusB.st_ino;
    if (aExists || bExists) return false;
    return placeWrittenTo(a) == placeWrittenTo(b);
}

fs::path placeWrittenTo(const fs::path& path)
{
    std::error_code error;
    fs::path place = fs::absolute(path, error);
    if (error) return path.lexically_normal();
    for (int hop = 0; hop < kLinkHops && fs::is_symlink(fs::symlink_status(place, error)); ++hop) {
        const fs::path target = fs::read_symlink(place, error);
        if (error) break;
        place = target.is_absolute() ? target : place.parent_path() / target;
    }
    const fs::path canonical = fs::weakly_canonical(place, error);
    return error ? place.lexically_normal() : canonical;
}

} // namespace led
