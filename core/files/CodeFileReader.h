#pragma once
// Reads the pattern back out of a code file that this program wrote, so that
// a file made in the window can be brought under version control as text art.

#include "core/pattern/LedPattern.h"

#include <string>
#include <string_view>

namespace led {

// The lit cells of the code file text. The file must have exactly the lines
// codeFileText makes (CR LF line ends; plain LF is accepted as well, as
// version control may have converted them): the "//k" and port bit lines of
// the lit cells in rising order, a column closing after each full column
// before the last lit cell, all with the same delay, and the closing block.
// A delay is what the writer writes: a whole number of microseconds that a
// signed 64-bit integer holds, in plain digits below 1E15 and from there on
// in the scientific form (1.23456789012346E15) with either "." or "," as its
// separator. A UTF-8 byte-order mark at the start is skipped. No message
// quotes the file's text.
// Anything else throws led::FileLineError naming the first line that does
// not fit (sourceName, a file name, starts the message).
LedPattern readCodeFilePattern(std::string_view text, const std::string& sourceName);

} // namespace led
