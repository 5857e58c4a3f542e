#pragma once
// How long a file each front end reads at most, so that the command line,
// the window and the web page refuse the same files before reading them,
// in the same words.

#include "core/sentences/Language.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace led {

// Pattern files and code files are small by nature (a code file with every
// cell lit is under 10 KiB): about a hundred times the largest code file.
inline constexpr std::size_t kTextFileLimit = 1024 * 1024;
// A picture to import is larger than a pattern but still small: its pixels
// end up in 7 x 40 cells. This takes photographs as cameras save them.
inline constexpr std::size_t kPictureFileLimit = 64 * 1024 * 1024;
// A .hex for these chips holds at most 32 KiB of flash: as Intel HEX even a
// byte a record with CRLF line ends (14 characters a byte) stays under half
// of this.
inline constexpr std::size_t kHexFileLimit = 1024 * 1024;

enum class FileRole { PatternOrCode, Picture };

// The limit for a file read as role.
std::size_t fileLimit(FileRole role);

// "Cannot read NAME: it is longer than 1048576 bytes, far more than a
// pattern or code file holds" in language; empty for a file of size bytes
// within the limit of role.
std::string fileLengthRefusal(const std::string& name, std::uint64_t size, FileRole role, Language language);

} // namespace led
