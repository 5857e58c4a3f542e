/*
 * Checks that typed speed and radius texts and the choices made beside them end up together in one
 * settings value, and that text which is no number is refused in both display modes.
 */
#include "core/firmware/DisplayChoices.h"

#include "core/Errors.h"

#include <gtest/gtest.h>

using led::DecimalSeparator;
using led::DisplayMode;

namespace {

TEST(DisplayChoices, TakesTheTypedNumbersAndTheChoices)
{
    // The mode is left unset at first, so the settings below also show that it defaults to
    // Measured.
    led::DisplayChoices choices;
    choices.chip = &led::chips()[3];
    choices.clockHz = 8'000'000;
    choices.sensorAngleDegrees = 42.5;
    choices.rotation = led::Rotation::Anticlockwise;
    const DecimalSeparator comma(",");

    // The measured mode reads the speed too: the drawing is refused at a
    // speed it cannot show.
    led::DisplaySettings settings = led::displaySettings("1200,5", "50,5", comma, choices);
    // The numbers here are exact in binary, so plain equality holds.
    EXPECT_EQ(settings.chip, &led::chips()[3]);
    EXPECT_EQ(settings.clockHz, 8'000'000U);
    EXPECT_EQ(settings.mode, DisplayMode::Measured);
    EXPECT_EQ(settings.radiusMm, 50.5);
    EXPECT_EQ(settings.typedRpm, 1200.5);
    EXPECT_THROW(led::displaySettings("fast", "50", comma, choices), led::EConvertError);
    EXPECT_EQ(settings.sensorAngleDegrees, 42.5);
    EXPECT_EQ(settings.rotation, led::Rotation::Anticlockwise);

    choices.mode = DisplayMode::TypedSpeed;
    settings = led::displaySettings("1500,25", "50", comma, choices);
    EXPECT_EQ(settings.mode, DisplayMode::TypedSpeed);
    EXPECT_EQ(settings.typedRpm, 1500.25);
    EXPECT_EQ(settings.radiusMm, 50);

    EXPECT_THROW(led::displaySettings("fast", "50", comma, choices), led::EConvertError);
    // With a comma as the separator, a point makes the radius no number, though the speed is good.
    EXPECT_THROW(led::displaySettings("1500", "50.5", comma, choices), led::EConvertError);
}

} // namespace
