#pragma once
// A picture of the display as an SVG document, drawn from its model.
//
// A dark disc with the faint ring of every LED, a mark at twelve o'clock, and
// the lit arcs on top, each a path (or, for a whole turn, a circle) of class
// "lit" whose data-cell attribute names the cell that lights it. Arcs of no
// length (a zero column delay) are left out: the display shows nothing there.
// Coordinates are millimetres from the axis, y downwards, so a point at
// distance d and angle a clockwise from twelve o'clock lies at
// (d sin a, -d cos a). The picture is shown 800 pixels square whatever its
// size in millimetres.

#include "core/display/DisplayModel.h"
#include "core/sentences/Language.h"

#include <string>

namespace led {

inline constexpr int kSvgShownSizePixels = 800;

// The picture's title, its tooltip where it is shown, is in language.
std::string discSvg(const DisplayModel& model, Language language = Language::English);

} // namespace led
