#pragma once
// The decimal separator of the user's locale, as the window takes it from the
// system settings.

#include "core/numbers/DecimalSeparator.h"

#include <optional>
#include <string>

namespace led::cli {

// The first character of the decimal point named by the C library's current
// locale (localeconv), so the caller must have run setlocale(LC_ALL, "")
// first. Falls back to "." when the locale names none or one that cannot
// serve (see DecimalSeparator::ofLocale), or when its text cannot be decoded.
DecimalSeparator localeDecimalSeparator();

// localeText, encoded in the current locale's character set, as UTF-8;
// nothing when it cannot be decoded.
std::optional<std::string> localeTextToUtf8(const char* localeText);

} // namespace led::cli
