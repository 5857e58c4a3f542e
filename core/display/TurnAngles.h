#pragma once
// Angles on the disc, in degrees clockwise from twelve o'clock, as the disc
// models and their pictures share them.

#include <cmath>

namespace led {

inline constexpr double kFullTurnDegrees = 360;
// Half a turn: an LED past the axis stands opposite the bar's direction.
inline constexpr double kHalfTurnDegrees = 180;

// degrees brought into [0, 360).
inline double normalDegrees(double degrees)
{
    const double angle = std::fmod(degrees, kFullTurnDegrees);
    return angle < 0 ? angle + kFullTurnDegrees : angle;
}

} // namespace led
