#pragma once
// A show: drawings played one after the other on the spinning bar, each for
// its own time, then again from the first; or a text running round the disc.
// The display program plays either, the disc view previews it, and the show
// file keeps the frames.

#include "core/pattern/LedPattern.h"

#include <cstdint>
#include <string>
#include <vector>

namespace led {

// A frame's time, in seconds: at least a couple of turns at any speed shown,
// at most an hour.
inline constexpr double kShortestFrameSeconds = 0.04;
inline constexpr double kLongestFrameSeconds = 3600;

struct ShowFrame {
    LedPattern pattern;
    double seconds = 1;

    friend bool operator==(const ShowFrame&, const ShowFrame&) = default;
};

// At least one frame when played or saved; the frames play in order, then
// again from the first.
struct Show {
    std::vector<ShowFrame> frames;

    friend bool operator==(const Show&, const Show&) = default;
};

// A text in the dot font made into one picture as wide as it is, running
// from right to left: at step s, grid column c shows the picture's column
// s + c − 40 (dark outside the picture), so the text enters at column 40,
// leaves at column 1, and starts again.
inline constexpr double kDefaultScrollColumnsPerSecond = 10;

struct ScrollingText {
    std::string text; // UTF-8, as typed
    double columnsPerSecond = kDefaultScrollColumnsPerSecond;

    friend bool operator==(const ScrollingText&, const ScrollingText&) = default;
};

} // namespace led
