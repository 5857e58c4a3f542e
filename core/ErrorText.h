#pragma once
// The text under which an error is shown to the user.

#include <string>

namespace led {

// message with a "." appended when its last character has a code above that
// of "." (46), so "... value" becomes "... value." while a message ending in
// ".", ")" or "!" is shown as it is. The empty message stays empty. Bytes
// count as unsigned, so a message ending in a non-ASCII character (any UTF-8
// byte is above 127) gets the period as well.
std::string messageForDisplay(const std::string& message);

} // namespace led
