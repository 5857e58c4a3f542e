#pragma once
// What a front end says about a text set in the dot font: how many columns it
// takes, what did not fit and which characters have no sign. The command line
// quotes its own shortened figures into the same catalogue sentences.

#include "core/pattern/TextLayout.h"
#include "core/sentences/Language.h"

#include <string>
#include <vector>

namespace led {

// The notes in the order they are read: the columns used (or what did not
// fit), then the characters drawn as a frame. Texts are quoted whole, in
// guillemets in Russian and apostrophes in English.
std::vector<std::string> textLayoutNotes(const TextLayout& layout, int startColumn, Language language);

} // namespace led
