#pragma once
// The pattern as the page holds it: 280 characters, one per cell in cell
// order (k = 1 first), "#" lit and "." dark, the characters of text art.

#include "core/pattern/LedPattern.h"

#include <string>
#include <string_view>

namespace web {

// Throws std::invalid_argument for a text that is not 280 such characters.
led::LedPattern patternOf(std::string_view cells);
std::string cellsOf(const led::LedPattern& pattern);

} // namespace web
