#pragma once
// The speed and radius fields and every text the page quotes back: the
// separator a locale's fields take, the refusal of a text too long for a
// field, and any other text echoed.

#include <string>

namespace web {

// The refusal of a text longer than the page takes in the field labelled
// label (the page's limit, longestText characters).
std::string fieldTooLongNotice(const std::string& label, int longestText);

// Any other text the page quotes back (a name, a browser's reason): cut at
// kLongestQuote bytes, its invisible characters written out.
std::string echoText(const std::string& text);

// The separator every front end takes for a locale whose decimal point is
// localeText, by the same first-character rule.
std::string decimalSeparatorFor(const std::string& localeText);

} // namespace web
