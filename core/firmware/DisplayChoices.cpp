/*
 * Holds the fixed rows a front end offers for the display program and turns typed text plus
 * choices into one DisplaySettings. The choices are copied as they are, and only the speed and
 * radius are parsed, with no range checked here.
 */
#include "core/firmware/DisplayChoices.h"

#include "core/numbers/NumberText.h"

#include <array>

namespace led {

namespace {

const DisplayTargetChoice kDisplayTarget{
    "display", "Display program (by the sensor or by the speed)", "Программа дисплея (по датчику или по скорости)",
    "display.c", "display.hex"};

const std::array kDisplayModes = {
    DisplayModeChoice{DisplayMode::Measured, "measured by the sensor on PD2 every turn",
                      "по датчику на PD2: измерять каждый оборот"},
    DisplayModeChoice{DisplayMode::TypedSpeed, "at the typed speed, no sensor", "по набранной скорости, без датчика"},
};

} // namespace

const DisplayTargetChoice& displayTarget() { return kDisplayTarget; }

std::span<const DisplayModeChoice> displayModes() { return kDisplayModes; }

DisplaySettings displaySettings(std::string_view speedText, std::string_view radiusText,
                                const DecimalSeparator& separator, const DisplayChoices& choices)
{
    DisplaySettings settings;
    // Only the pointer is copied, so the chip row must outlive the settings.
    settings.chip = choices.chip;
    settings.clockHz = choices.clockHz;
    settings.mode = choices.mode;
    settings.sensorAngleDegrees = choices.sensorAngleDegrees;
    settings.rotation = choices.rotation;
    // The speed is parsed in both modes and before the radius, so if both texts are bad, the
    // speed's error is thrown.
    settings.typedRpm = static_cast<double>(parseNumber(speedText, separator));
    settings.radiusMm = static_cast<double>(parseNumber(radiusText, separator));
    return settings;
}

} // namespace led
