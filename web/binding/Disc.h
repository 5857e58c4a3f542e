#pragma once
// The disc view (disc.js): the core's picture of the spinning display and
// its sentences.

#include <emscripten/val.h>

#include <string>

namespace web {

// The display's picture and what a builder checks, with the figures' lines
// and the warnings as the window shows them; for a radius the disc cannot be
// drawn at, the sentence that says so.
emscripten::val disc(const std::string& speedText, const std::string& radiusText, const std::string& separatorText,
                     const std::string& cells, bool anticlockwise);

} // namespace web
