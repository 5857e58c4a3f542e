#include "core/display/DiscLayout.h"

#include <algorithm>

namespace led {

namespace {

// Room between the outermost ring and the disc's edge, and around the disc
// for the twelve o'clock mark; a share of the disc, with a least size so that
// a small disc keeps a visible mark.
constexpr double kRimMm = 1.5;
constexpr double kMarginShare = 0.06;
constexpr double kLeastMarginMm = 3;
// The mark takes most of the margin.
constexpr double kMarkShareOfMargin = 0.8;
constexpr double kMarkWidthShareOfMargin = 0.25;

} // namespace

DiscLayout discLayout(const DisplayModel& model)
{
    DiscLayout layout;
    const double outermost = *std::max_element(model.ringMm.begin(), model.ringMm.end());
    layout.discRadiusMm = outermost + kLedTrackWidthMm / 2 + kRimMm;
    const double margin = std::max(kLeastMarginMm, layout.discRadiusMm * kMarginShare);
    layout.viewHalfMm = layout.discRadiusMm + margin;
    layout.twelveMarkEndMm = layout.discRadiusMm + margin * kMarkShareOfMargin;
    layout.twelveMarkWidthMm = margin * kMarkWidthShareOfMargin;
    return layout;
}

} // namespace led
