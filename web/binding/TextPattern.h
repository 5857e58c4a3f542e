#pragma once
// Text in the dot font, as the text dialog (textDialog.js) places it.

#include <emscripten/val.h>

#include <string>

namespace web {

// text in the dot font from column startColumn (0 = leftmost), with the
// text dialog's notes: the columns it takes, what does not fit, the
// characters without a glyph.
emscripten::val textPattern(const std::string& text, int startColumn);

} // namespace web
