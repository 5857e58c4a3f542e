#pragma once
// The LED pattern as text art, the form in which it is kept under version
// control: 7 lines of 40 characters, top row first, "#" for a lit cell and
// "." for a dark one. Blank lines (nothing but spaces and tabs) and lines
// starting with ";" are ignored. Lines may end in LF or CR LF, and a UTF-8
// byte-order mark at the start is skipped.

#include "core/pattern/LedPattern.h"

#include <string>
#include <string_view>

namespace led {

inline constexpr char kLitCellChar = '#';
inline constexpr char kDarkCellChar = '.';
inline constexpr char kCommentChar = ';';

// The pattern drawn by text. sourceName (a file name) starts every error
// message. Throws led::FileLineError naming the line, and the column where one
// character is at fault, for a wrong character, a byte that is not part of a
// well-formed UTF-8 character, a row of the wrong width, or a wrong number of
// rows. Columns count characters, not bytes; a malformed byte counts as one.
LedPattern parsePatternText(std::string_view text, const std::string& sourceName);

// The 7 rows of pattern, each ending in LF; parsePatternText reads it back.
std::string patternText(const LedPattern& pattern);

} // namespace led
