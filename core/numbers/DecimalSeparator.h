#pragma once
// The character written between the whole and the fractional digits of a
// number, and accepted there when a number is read. The front end takes it
// from the user's locale; the core never looks it up itself.

#include <string>
#include <string_view>

namespace led {

class DecimalSeparator {
public:
    // The separator used when the locale names none.
    static DecimalSeparator dot();

    // The separator a locale names (in UTF-8), or the dot when it names none
    // or one that cannot serve: several characters, a digit, a sign, a space,
    // E, or a character that cannot be seen (see below).
    static DecimalSeparator localeOrDot(std::string_view localeUtf8Text);

    // The separator for a locale whose decimal point is localeUtf8Text: its
    // first character under localeOrDot's rule (a locale may name more than
    // one character, and the first is the one a user types). Every front
    // end takes its locale's separator through this, so that the window,
    // the command line and the page agree.
    static DecimalSeparator ofLocale(std::string_view localeUtf8Text);

    // utf8Character must be exactly one UTF-8 encoded, printable character
    // that is not a digit, a sign, a space or the letter E; anything else
    // throws std::invalid_argument, since such a separator would make numbers
    // ambiguous. Not printable are the control characters (a newline would
    // break the one-number-per-line output, an ESC act on a terminal) and the
    // invisible format characters (ControlCharacters.h).
    explicit DecimalSeparator(std::string_view utf8Character);

    // The separator's UTF-8 bytes (one to four).
    std::string_view text() const noexcept { return text_; }

    friend bool operator==(const DecimalSeparator&, const DecimalSeparator&) = default;

private:
    std::string text_;
};

} // namespace led
