#pragma once
// The display program as a front end offers it beside the firmware targets
// of FirmwareOptions.h: its name and files, its modes, and the typed numbers
// and the user's choices made into DisplaySettings.

#include "core/display/DiscChoices.h"
#include "core/firmware/DisplayTable.h"
#include "core/firmware/FirmwareOptions.h"
#include "core/numbers/DecimalSeparator.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace led {

struct DisplayTargetChoice {
    std::string_view name; // on the command line
    std::string_view english;
    std::string_view russian;
    std::string_view sourceFile; // the names a save offers
    std::string_view hexFile;
};

const DisplayTargetChoice& displayTarget();

struct DisplayModeChoice {
    DisplayMode mode;
    std::string_view english;
    std::string_view russian;
};

// The first row is the default.
std::span<const DisplayModeChoice> displayModes();

// What the user chose; the drawing's numbers come from the typed text.
struct DisplayChoices {
    const ChipChoice* chip = &defaultChip();
    std::uint32_t clockHz = clocks()[0].hz;
    DisplayMode mode = DisplayMode::Measured;
    double sensorAngleDegrees = 0;
    Rotation rotation = Rotation::Clockwise;
};

// The speed and the radius parsed as the Generate command parses them (the
// measured mode refuses a speed it cannot show, as the typed-speed mode
// does); a text that is not a number throws EConvertError. Limits are left
// to displayTable, which refuses with a sentence naming them.
DisplaySettings displaySettings(std::string_view speedText, std::string_view radiusText,
                                const DecimalSeparator& separator, const DisplayChoices& choices);

} // namespace led
