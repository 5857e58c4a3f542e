#include "host/files/TemporaryFolder.h"

#include <cstdlib>
#include <stdlib.h> // mkdtemp
#include <string>
#include <system_error>

namespace led {

namespace {

// Where the temporary folder is when TMPDIR does not say.
constexpr const char* kDefaultTemporaryFolder = "/tmp";
// mkdtemp's six characters, which it replaces.
constexpr const char* kUniqueNameEnd = "XXXXXX";

std::string temporaryFolder()
{
    const char* named = std::getenv("TMPDIR");
    return named != nullptr && *named != '\0' ? named : kDefaultTemporaryFolder;
}

} // namespace

TemporaryFolder::TemporaryFolder(std::string_view namePrefix)
{
    std::string pattern = temporaryFolder() + "/" + std::string(namePrefix) + kUniqueNameEnd;
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

} // namespace led
