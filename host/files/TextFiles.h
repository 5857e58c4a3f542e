#pragma once
// Whole files read and written at once, for the pattern, the code file read
// back and the preview. Failures throw led::Exception with the path and the
// system's reason, such as "Cannot read art.txt: No such file or directory".
//
// Reading is bounded: pattern files and code files are small by nature (a
// code file with every cell lit is under 10 KiB), so whatever is longer than
// kTextFileLimit is not one of them and is refused as soon as the limit is
// passed. An endless source (/dev/zero, a pipe from `yes`) therefore ends
// the read at once and never holds more than the limit in memory.

#include "core/files/FileLimits.h"
#include "core/sentences/Language.h"

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

namespace led {

// The limits, kTextFileLimit, kPictureFileLimit and kHexFileLimit, are the core's
// (FileLimits.h), so that the web page holds files to the same ones.

// How much a read takes, and what the refused source was expected to be, for
// the message ("... far more than a pattern or code file holds").
struct ReadLimit {
    std::size_t bytes;
    const char* expected;
};
inline constexpr ReadLimit kTextFileRead{kTextFileLimit, "a pattern or code file holds"};
inline constexpr ReadLimit kPictureFileRead{kPictureFileLimit, "a picture to import needs"};
inline constexpr ReadLimit kHexFileRead{kHexFileLimit, "a .hex for these chips holds"};

// The whole file. A regular file longer than the limit is refused without
// being read; any other source (a device, a pipe) is read up to the limit.
std::string readWholeFile(const std::filesystem::path& path, const ReadLimit& limit = kTextFileRead);

// Everything left on in (such as the standard input), up to the limit; name
// stands for it in the message. An exception the stream buffer throws for a
// read error (see DescriptorInput.h) is passed on as it is; any other read
// error gives "Cannot read <name>".
std::string readWholeStream(std::istream& in, const std::string& name, const ReadLimit& limit = kTextFileRead);

// Creates or replaces the file with text, as one sound save:
// - The text goes to a new file in the same folder first (TemporaryFile.h:
//   a short name, removed on failure and on SIGINT, SIGTERM and SIGHUP),
//   which takes the old one's place, permissions and (for root) owner only
//   once it is complete and on the disk, so a failure leaves the old file as
//   it was.
// - A link is followed and kept; a loop of links is refused (ELOOP).
// - An existing file this user may not write (read-only, for anyone but
//   root) is refused (EACCES), as cp refuses it, though its folder would let
//   it be replaced.
// - Written in place instead, not atomically, with a note returned: a file
//   with several hard links (so that every name keeps seeing the one file,
//   as cp and editors keep them), and a writable file in a folder this user
//   cannot create files in.
// - A device or a pipe (/dev/null, a FIFO) is written in place, without
//   waiting for a reader. A name for one of this process's own descriptors
//   ("-", /dev/stdout, /dev/fd/N; see OwnDescriptor.h) is written through
//   that descriptor where it stands, never reopened nor replaced.
// Failures throw led::Exception "Cannot write PATH: reason". Returns the
// note for a save in place, the catalogue's sentence in noteLanguage ("PATH
// was written in place, not atomically: ..."), empty otherwise: a caller
// that saves for the user shows it, which the compiler asks for.
[[nodiscard("the note of a save made in place is for the user")]] std::string writeWholeFile(
    const std::filesystem::path& path, std::string_view text, Language noteLanguage = Language::English);

} // namespace led
