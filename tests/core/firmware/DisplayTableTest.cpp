/*
 * Builds display tables from a lit pattern and settings, then reads bytes back at fixed offsets to
 * pin down where each value is stored. Drawings the chip cannot show must throw DisplayRefused
 * with the matching reason; those it can show must give the expected fastest turn. The expected
 * numbers share one geometry: a column is 3.2 mm wide and a turn is 6.28 times the radius, so
 * radius 50 gives 314 / 3.2 = 98.125 columns. The last test looks up the program image of each
 * listed chip and limits its size.
 */
#include "core/firmware/DisplayTable.h"

#include "core/firmware/DisplayImages.h"

#include <gtest/gtest.h>

#include <string>

using led::DisplayMode;
using led::DisplayRefusal;
using led::DisplaySettings;
using led::LedPattern;

namespace {

// Reads four bytes, lowest first: D5 08 02 00 gives 0x000208D5, or 133333. The top byte is cast
// before its shift because 0x80 or more, shifted by 24 as a signed int, would reach the sign bit.
std::uint32_t dwordAt(const led::DisplayTableBytes& table, std::size_t at)
{
    return table[at] | table[at + 1] << 8 | table[at + 2] << 16 | static_cast<std::uint32_t>(table[at + 3]) << 24;
}

// Column 0: the top row (PB4) and the bottom row (PD6); column 2: row 5 (PD7) and row 3 (PB1).
LedPattern threeColumns()
{
    LedPattern pattern;
    pattern.setLit(led::cellAt(0, 0), true);
    pattern.setLit(led::cellAt(0, 6), true);
    pattern.setLit(led::cellAt(2, 5), true);
    pattern.setLit(led::cellAt(2, 3), true);
    return pattern;
}

// The measured mode stores a column as a share of the turn, scaled by 2^24, so its time can follow
// the turn: for 640000 cycles, 640000 × 170978 / 2^24 is about 6522 cycles.
TEST(DisplayTable, HoldsTheColumnsAndTheMeasuredModesShares)
{
    DisplaySettings settings;
    settings.typedRpm = 1500;
    settings.radiusMm = 50;
    settings.rotation = led::Rotation::Anticlockwise;
    const auto table = led::displayTable(threeColumns(), settings);
    EXPECT_EQ(std::string(table.begin(), table.begin() + 4), std::string("LDT\x02"));
    EXPECT_EQ(table[4], 0);  // measured
    EXPECT_EQ(table[5], 1);  // reversed
    EXPECT_EQ(table[6], 3);  // columns up to the last lit one
    EXPECT_EQ(dwordAt(table, 8), 170978U); // 2^24 × 3.2 / (50 × 6.28)
    EXPECT_EQ(dwordAt(table, 12), 0U);
    // Turn limits are clock cycles, so a faster speed is a smaller number. 16 MHz × 60 / 7200 is
    // 133333, while 320 × 98.125 is only 31400; the longer of the two is stored.
    EXPECT_EQ(dwordAt(table, 24), 133333U);  // 7200 rpm, longer than 320 cycles × 98.125 columns
    EXPECT_EQ(dwordAt(table, 28), 4000000U); // 240 rpm
    EXPECT_EQ(dwordAt(table, 112), 480000U); // a 30 ms blink
    // Port B has one byte a column from offset 32, port D one from offset 72. Column 2 therefore
    // has PB1 (0x02) at 34 and PD7 (0x80) at 74, and the dark column 1 leaves 33 at zero.
    EXPECT_EQ(table[32], 0x10);
    EXPECT_EQ(table[72], 0x40);
    EXPECT_EQ(table[33], 0x00);
    EXPECT_EQ(table[34], 0x02);
    EXPECT_EQ(table[74], 0x80);
    EXPECT_EQ(table[35], 0x00) << "past the drawing";
}

// The factor of 256 keeps a fraction of a cycle: a column lasts 6522.29 cycles, and 1669707 / 256
// gives that back, where whole cycles would drift over the 98 columns of a turn.
TEST(DisplayTable, HoldsTheTypedSpeedsTicks)
{
    DisplaySettings settings;
    settings.mode = DisplayMode::TypedSpeed;
    settings.typedRpm = 1500;
    settings.radiusMm = 50;
    const auto table = led::displayTable(threeColumns(), settings);
    EXPECT_EQ(table[4], 1);
    EXPECT_EQ(dwordAt(table, 16), 1669707U);   // 640000 cycles a turn / 98.125 columns, times 256
    EXPECT_EQ(dwordAt(table, 20), 163840000U); // 640000 × 256
}

struct RefusalCase {
    const char* name;
    DisplayMode mode;
    double rpm;
    double radius;
    double angle;
    int columns;
    DisplayRefusal refusal;
};

TEST(DisplayTable, RefusesWhatTheChipCannotDraw)
{
    const RefusalCase cases[] = {
        {"40 columns at radius 5 take four turns", DisplayMode::Measured, 1500, 5, 0, 40, DisplayRefusal::WiderThanTurn},
        {"300° and 110° of drawing", DisplayMode::Measured, 1500, 50, 300, 30, DisplayRefusal::PastFullTurn},
        {"272 cycles a column at 6000 rpm", DisplayMode::Measured, 6000, 300, 0, 3, DisplayRefusal::ColumnTooShort},
        {"typed 7000 rpm at radius 300", DisplayMode::TypedSpeed, 7000, 300, 0, 3, DisplayRefusal::ColumnTooShort},
        {"typed 100 rpm", DisplayMode::TypedSpeed, 100, 50, 0, 3, DisplayRefusal::BadSpeed},
        {"a measured 100 rpm", DisplayMode::Measured, 100, 50, 0, 3, DisplayRefusal::BadSpeed},
        {"a measured drawing with no speed", DisplayMode::Measured, 0, 50, 0, 3, DisplayRefusal::BadSpeed},
        {"a sensor angle of 360°", DisplayMode::Measured, 1500, 50, 360, 3, DisplayRefusal::BadSensorAngle},
        {"a sensor angle of 0.5°, below 0.86°", DisplayMode::Measured, 1500, 50, 0.5, 3,
         DisplayRefusal::SensorAngleTooSmall},
        {"radius 0", DisplayMode::Measured, 1500, 0, 0, 3, DisplayRefusal::BadRadius},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        LedPattern pattern;
        // One cell is enough to set the width, since the table counts columns up to the last lit
        // one. The count starts at 1 and cellAt at 0, hence the minus one.
        pattern.setLit(led::cellAt(c.columns - 1, 0), true);
        DisplaySettings settings;
        settings.mode = c.mode;
        settings.typedRpm = c.rpm;
        settings.radiusMm = c.radius;
        settings.sensorAngleDegrees = c.angle;
        try {
            led::displayTable(pattern, settings);
            // Does not leave the loop, so the remaining cases still run after one is wrongly
            // accepted.
            ADD_FAILURE() << "accepted";
        } catch (const led::DisplayRefused& refused) {
            EXPECT_EQ(refused.refusal(), c.refusal);
            EXPECT_FALSE(led::displayRefusalText(refused, led::Language::Russian).empty());
        }
    }
}

// What the chip can show is drawn, whatever the fastest turn it shows at
// the radius: the measured mode keeps faster turns dark.
TEST(DisplayTable, AcceptsEverySpeedTheChipShows)
{
    struct AcceptedCase {
        const char* name;
        DisplayMode mode;
        double rpm;
        double radius;
        std::uint32_t clockHz;
        std::uint32_t fastestTurn; // cycles: of 7200 rpm, or of 320 cycles a column where that is longer
    };
    // At radius 400 a turn has 785 columns, and 785 × 320 = 251200 cycles is longer than the
    // 133333 of 7200 rpm. At 8 MHz 7200 rpm takes 66666.7 cycles, stored rounded as 66667.
    const AcceptedCase cases[] = {
        {"a 10 cm bar at 1500 rpm", DisplayMode::Measured, 1500, 100, 16'000'000, 133333},
        {"a 20 cm bar at 6000 rpm, 407.6 cycles a column", DisplayMode::Measured, 6000, 200, 16'000'000, 133333},
        {"the same at the typed speed", DisplayMode::TypedSpeed, 6000, 200, 16'000'000, 133333},
        {"a 40 cm bar at 3000 rpm, shown up to 3822 rpm", DisplayMode::Measured, 3000, 400, 16'000'000, 251200},
        {"a 10 cm bar at 1500 rpm on a 3.3 V Pro Mini", DisplayMode::Measured, 1500, 100, 8'000'000, 66667},
    };
    LedPattern pattern;
    pattern.setLit(led::cellAt(2, 0), true);
    for (const AcceptedCase& c : cases) {
        SCOPED_TRACE(c.name);
        DisplaySettings settings;
        settings.mode = c.mode;
        settings.typedRpm = c.rpm;
        settings.radiusMm = c.radius;
        settings.clockHz = c.clockHz;
        const auto table = led::displayTable(pattern, settings);
        EXPECT_EQ(dwordAt(table, 24), c.fastestTurn);
    }
}

// Radius 300 gives 588.75 columns. At 6000 rpm a turn is 160000 cycles, so a column gets 271.8, or
// 17.0 us; the limit is 960000000 / (588.75 × 320) = 5095.5 rpm, printed as 5096.
TEST(DisplayTable, NamesTheLimitItRefuses)
{
    LedPattern pattern;
    pattern.setLit(1, true);
    DisplaySettings settings;
    settings.typedRpm = 6000;
    settings.radiusMm = 300;
    try {
        led::displayTable(pattern, settings);
        FAIL() << "accepted";
    } catch (const led::DisplayRefused& refused) {
        EXPECT_EQ(std::string(refused.what()),
                  "At 6000 rpm a column lasts 17.0 us, shorter than the 20.0 us (320 cycles at 16 MHz) the "
                  "program's interrupts need: at this radius and clock it shows up to 5096 rpm; lower the speed or "
                  "the radius, or raise the clock.");
        EXPECT_EQ(led::displayRefusalText(refused, led::Language::Russian),
                  "При 6000 об/мин столбец длится 17,0 мкс, меньше 20,0 мкс (320 тактов при 16 МГц), нужных "
                  "прерываниям программы: при этом радиусе и частоте она показывает не быстрее 5096 об/мин; "
                  "уменьшите скорость или радиус либо повысьте частоту.");
    }
}

TEST(DisplayImages, OneForEveryChipWithRoomForTheTable)
{
    for (const led::ChipChoice& chip : led::chips()) {
        const led::DisplayImage* image = led::findDisplayImage(chip.mmcu);
        // Must stop the test here: the next lines dereference the image.
        ASSERT_NE(image, nullptr) << chip.name;
        EXPECT_GT(image->code.size(), 0U);
        // 0x1780 is 6016 bytes, so code starting at address 0 ends before that address.
        EXPECT_LE(image->code.size(), 0x1780U) << chip.name;
    }
    EXPECT_EQ(led::findDisplayImage("attiny85"), nullptr);
}

} // namespace
