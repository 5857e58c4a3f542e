#pragma once
// What the display program (firmware/display/display.c) shows on the disc,
// as the same model the code file's run gives (core/display/DisplayModel.h),
// so that every drawing of the display draws it unchanged.
//
// A column takes a fixed share of the turn at the seed's geometry
// (columnShareOfTurn), whatever the speed: the measured mode times every
// turn, the typed-speed mode waits the typed turn. So the picture stands
// still and its angles do not depend on the speed; only the times of the
// arcs and figures do, and they are given at the typed speed. The index
// pulse comes at twelve o'clock. The measured mode starts the first column
// the sensor angle after it, the typed-speed mode at it. An anticlockwise
// bar shows the columns in reverse order, so the drawing reads as it does
// on a clockwise bar, ending the sensor angle before twelve o'clock. Every
// column ends after its own time: nothing smears.
//
// Its warnings, in the order of DisplayWarning: Flicker at the typed speed,
// and the Program... ones: what the program refuses (a drawing wider than a
// turn, or past it with the sensor angle; a typed speed outside the ones it
// shows), and a chip and radius that keep the measured mode's fastest speed
// below kFastestRequiredRpm (it keeps faster turns dark).

#include "core/display/DisplayModel.h"
#include "core/firmware/DisplayTable.h"
#include "core/numbers/DecimalSeparator.h"
#include "core/pattern/LedPattern.h"

#include <string_view>

namespace led {

// Throws DisplayRefused (BadRadius, BadSensorAngle) for settings no picture
// can be drawn of, and UndrawableRadius as modelDisplay does.
DisplayModel modelDisplayProgram(const LedPattern& pattern, const DisplaySettings& settings);

// The same with settings' speed and radius as typed: a text the Generate
// command cannot work out fails first with its error (computeTiming's).
DisplayModel modelDisplayProgram(std::string_view speedText, std::string_view radiusText, const LedPattern& pattern,
                                 const DecimalSeparator& separator, DisplaySettings settings);

} // namespace led
