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

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

namespace led {

// About a hundred times the largest code file.
inline constexpr std::size_t kTextFileLimit = 1024 * 1024;

// The whole file. A regular file longer than the limit is refused without
// being read; any other source (a device, a pipe) is read up to the limit.
std::string readWholeFile(const std::filesystem::path& path);

// Everything left on in (such as the standard input), up to the limit; name
// stands for it in the message. An exception the stream buffer throws for a
// read error (see DescriptorInput.h) is passed on as it is; any other read
// error gives "Cannot read <name>".
std::string readWholeStream(std::istream& in, const std::string& name);

// Replaces the file with one holding text, all at once: text goes to a new
// file in the same folder, which is then renamed over path. A reader sees the
// old file or the new one, never a part; a failure leaves the old file as it
// was. Whatever stood in the place (a FIFO, a link) is replaced, never
// opened, so nothing there can make the write wait.
void writeWholeFile(const std::filesystem::path& path, std::string_view text);

} // namespace led
