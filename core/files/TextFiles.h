#pragma once
// Whole files read and written at once, for the pattern, the code file read
// back and the preview. Failures throw led::Exception with the path and the
// system's reason, such as "Cannot read art.txt: No such file or directory".

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

namespace led {

std::string readWholeFile(const std::filesystem::path& path);

// Everything left on in (such as the standard input); name stands for it in
// the message.
std::string readWholeStream(std::istream& in, const std::string& name);

// Creates or replaces the file with text. The text goes to a new file in the
// same folder first, which takes the old one's place (and permissions) only
// once it is complete, so a failure leaves the old file as it was. A link is
// followed and kept; a device or a pipe (/dev/null, /dev/stdout) is written
// in place, without waiting for a reader.
void writeWholeFile(const std::filesystem::path& path, std::string_view text);

} // namespace led
