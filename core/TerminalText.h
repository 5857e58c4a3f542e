#pragma once
// Text echoed to a terminal. A message may quote what the user typed or what
// a file holds; a control character in it would act on the terminal (an
// escape sequence recolours it or moves the cursor, a CR overwrites the
// line) instead of being seen, and an invisible format character (U+202E)
// would reorder the message around it. The window's error box shows plain text and
// needs none of this.

#include <string>
#include <string_view>

namespace led {

// text with every control character and every invisible format character
// written out (see ControlCharacters.h): C0 (U+0000 ... U+001F) as \t, \n, \r
// or \xHH (such as \x1b), DEL as \x7f, C1 (U+0080 ... U+009F, two bytes in
// UTF-8) and the invisible format characters as \uHHHH (such as \u009b or
// \u202e; \UHHHHHHHH past U+FFFF), and each byte that is not part of a
// well-formed UTF-8 character as \xHH, since a terminal may take a lone byte
// 0x9B for a C1 control. Everything else, printable ASCII, other UTF-8
// characters and the backslash included, stays as it is, so a message
// without such characters is unchanged.
std::string escapeControlCharacters(std::string_view text);

} // namespace led
