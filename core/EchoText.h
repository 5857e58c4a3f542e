#pragma once
// A text the user gave (a name, a value) quoted back in a message by a
// front end whose messages have room for a name, not for the text itself:
// at most its first bytes, with its invisible characters written out as a
// terminal is shown them, so that a long paste or a file name with U+202E in
// it can neither flood nor turn round the sentence around it.

#include <cstddef>
#include <string>
#include <string_view>

namespace led {

// The longest part of a text quoted in such a message, in bytes: enough to
// tell a name, as the command line quotes an option's value.
inline constexpr std::size_t kLongestQuote = 40;

// At most the first kLongestQuote bytes of text, cut before a character and
// not inside one, then "..."; a text within the limit unchanged.
std::string shortenedQuote(std::string_view text);

// shortenedQuote(text) with its control and invisible format characters
// written out as escapeControlCharacters (TerminalText.h) writes them.
std::string echoText(std::string_view text);

} // namespace led
