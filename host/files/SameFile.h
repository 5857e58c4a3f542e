#pragma once
// Whether two paths lead to one file, so that a run given the same file for
// two of its inputs and outputs can refuse before one overwrites the other.

#include <filesystem>

namespace led {

// True when a and b are the same text (so "-" and "-"), or both exist and are
// the same file (through hard or symbolic links, "." and ".." or different
// spellings), or neither exists yet and both lead, once the links on the way
// are followed, to the same place, where a write to either would create one
// file.
bool nameTheSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Where a write to path lands, as an absolute path: the links on the way are
// followed, also one whose target does not exist yet.
std::filesystem::path placeWrittenTo(const std::filesystem::path& path);

} // namespace led
