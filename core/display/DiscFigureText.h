#pragma once
// The disc's figures as a builder reads them beside the picture, one line
// each, and the sentence for a radius the disc is not drawn for. Both come
// from the sentence catalogue, so the window and the web page say the same.

#include "core/display/DisplayModel.h"
#include "core/numbers/DecimalSeparator.h"
#include "core/sentences/Language.h"

#include <string>
#include <vector>

namespace led {

// Column time and angle, columns a turn, turns a second, the dot's arc on the
// inner and outer LED, the image's share of the circle, a pass against a
// turn; each figure to the decimals that tell displays apart.
std::vector<std::string> discFigureLines(const DisplayModel& model, Language language,
                                         const DecimalSeparator& separator);

// Why the disc is not drawn for radius: one sentence naming the drawn range,
// every number written as formatNumber writes it with separator.
std::string undrawableRadiusSentence(double radius, Language language, const DecimalSeparator& separator);

} // namespace led
