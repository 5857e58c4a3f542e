#pragma once
// The two choices besides the numbers and the drawing that change what the
// disc shows: the way the bar turns, and how the column of the last lit cell
// ends. The display model draws them (DisplayModel.h); the programs for the
// chip take them as options (FirmwareOptions.h, DisplayTable.h), so they
// stand apart from the model.

namespace led {

// The way the bar turns as seen from the front. Anticlockwise mirrors the
// picture about the line through twelve o'clock.
enum class Rotation { Clockwise, Anticlockwise };

// How the column of the last lit cell ends when that cell is not the bottom
// one of its column. The code file leaves it lit through the closing block's
// delay; a firmware program may close it after its own delay instead.
enum class LastColumn { LitThroughClosingBlock, Closed };

} // namespace led
