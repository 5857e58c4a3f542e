/*
 * Turns a drawing and its settings into the fixed-size table of bytes the display program reads,
 * or refuses them with a DisplayRefused that carries figures for its sentence. displayTable works
 * in stages: it checks the settings, derives the geometry and timing as doubles, checks those
 * against the limits, and only then writes bytes. The small public functions compute the same
 * share of a turn and the same fastest turn that the table is built from, so a limit quoted to the
 * user agrees with the one stored. One function makes the sentences both for the exception's
 * English text and for displayRefusalText.
 */
#include "core/firmware/DisplayTable.h"

#include "core/firmware/DisplayImages.h"
#include "core/firmware/LedPins.h"
#include "core/sentences/Catalogue.h"
#include "core/numbers/DoubleText.h"
#include "firmware/display/display_table.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace led {

// The offsets and the size come from the firmware's header, the array from the C++ one. If they
// differ the build stops here, before putByte could write past the array.
static_assert(DISPLAY_TABLE_SIZE == std::tuple_size_v<DisplayTableBytes>);

namespace {

constexpr double kSecondsPerMinute = 60;
constexpr double kMicrosecondsPerSecond = 1e6;
constexpr double kMillisecondsPerSecond = 1e3;
constexpr double kFullTurnDegrees = 360;
// The shares of a turn and the ticks the table holds are fixed-point: 24 and 8 fraction bits.
constexpr double kShareScale = 1 << 24;
constexpr double kTickScale = 1 << 8;
// The dot pitch (RotationTiming.h kDotSpacingMm) as a double, and the 2π that pointCount takes.
constexpr double kColumnArcMm = 3.2;
constexpr double kTwoPi = 6.28;

// CPU cycles in one turn, not rounded: 300 rpm at 16 MHz is 0.2 s, or 3,200,000 cycles. It divides
// by rpm, so displayTable checks the typed speed's range before calling it.
double turnCycles(double rpm, std::uint32_t clockHz) { return kSecondsPerMinute / rpm * clockHz; }

// The fastest turn in whole cycles: of kFastestShownRpm, or of the shortest column.
double fastestTurnCycles(double share, std::uint32_t clockHz)
{
    // More cycles mean a slower turn, so the larger count is the stricter limit. Rounding up makes
    // the share of the turn hold at least the shortest column.
    return std::max(turnCycles(kFastestShownRpm, clockHz), std::ceil(DISPLAY_SHORTEST_COLUMN_CYCLES / share));
}

void putByte(DisplayTableBytes& table, int at, std::uint8_t value) { table[static_cast<std::size_t>(at)] = value; }

// Rounds to the nearest whole number and stores it low byte first: 300 becomes 2C 01 00 00 in hex.
// The value must lie within 0 to 2^32 - 1, as the casts keep just the low 32 bits.
void putDword(DisplayTableBytes& table, int at, double value)
{
    const auto number = static_cast<std::uint32_t>(std::llround(value));
    for (int i = 0; i < 4; ++i) putByte(table, at + i, static_cast<std::uint8_t>(number >> (8 * i)));
}

// PORTB and PORTD bits of column c's lit cells.
std::pair<std::uint8_t, std::uint8_t> columnPorts(const LedPattern& pattern, int column)
{
    std::uint8_t b = 0;
    std::uint8_t d = 0;
    for (int row = 0; row < kRowCount; ++row) {
        // Dark rows leave their bit at 0, so one byte for each port describes the whole column,
        // lit and dark rows together.
        if (!pattern.isLit(cellAt(column, row))) continue;
        const LedPin& pin = kLedPins[static_cast<std::size_t>(row)];
        (pin.port == 'B' ? b : d) |= static_cast<std::uint8_t>(1U << pin.bit);
    }
    return {b, d};
}

// The Russian sentences write the decimal comma.
std::string figureText(double value, int decimals, Language language)
{
    // A typed speed or sensor angle that is infinite or not a number is refused too, and its
    // figure still has to be printed, so it takes the other formatter here.
    std::string text = std::isfinite(value) ? fixedDoubleText(value, decimals) : shortestDoubleText(value);
    if (language == Language::Russian) std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

} // namespace


int displayColumnCount(const LedPattern& pattern)
{
    // lastLitCell gives 0 for an empty drawing, which then counts as one dark column. Otherwise
    // dark columns between lit ones count and those after the last lit one do not; columnOfCell
    // counts from 0, hence the + 1.
    const int last = lastLitCell(pattern);
    return last == 0 ? 1 : columnOfCell(last) + 1;
}

// At 80 mm the circle is 80 × 6.28 = 502.4 mm, so a column takes 3.2 / 502.4 = 1/157 of the turn.
// The radius must not be 0.
double columnShareOfTurn(double radiusMm) { return kColumnArcMm / (radiusMm * kTwoPi); }

double shortestColumnMicroseconds(std::uint32_t clockHz)
{
    // The multiplication by a double comes first, so the division by the clock keeps its fraction.
    return DISPLAY_SHORTEST_COLUMN_CYCLES * kMicrosecondsPerSecond / clockHz;
}

double fastestShownRpm(double radiusMm, std::uint32_t clockHz)
{
    // Undoes turnCycles: cycles of the fastest turn back to rpm. A larger radius makes the share
    // smaller and the turn needed for a shortest column longer, so the result can drop below
    // kFastestShownRpm but not rise above it.
    return kSecondsPerMinute * clockHz / fastestTurnCycles(columnShareOfTurn(radiusMm), clockHz);
}

DisplayTableBytes displayTable(const LedPattern& pattern, const DisplaySettings& settings)
{
    // The null test has to come first, since the image look-up reads the chip's mmcu.
    if (settings.chip == nullptr || findDisplayImage(settings.chip->mmcu) == nullptr)
        throw DisplayRefused(DisplayRefusal::NoImage, {});
    // Must precede columnShareOfTurn below, which divides by the radius.
    if (!std::isfinite(settings.radiusMm) || settings.radiusMm <= 0)
        throw DisplayRefused(DisplayRefusal::BadRadius, {settings.radiusMm});
    // The range is written as a negated test so that a value that is not a number, for which both
    // comparisons are false, is refused as well; the speed test below has the same form. 0° is
    // accepted and 360° is not.
    if (!(settings.sensorAngleDegrees >= 0 && settings.sensorAngleDegrees < kFullTurnDegrees))
        throw DisplayRefused(DisplayRefusal::BadSensorAngle, {settings.sensorAngleDegrees});
    // The typed speed is the one the drawing is meant for, in either mode.
    if (!(settings.typedRpm >= kSlowestShownRpm && settings.typedRpm <= kFastestShownRpm))
        throw DisplayRefused(DisplayRefusal::BadSpeed, {settings.typedRpm, kSlowestShownRpm, kFastestShownRpm});

    const bool typed = settings.mode == DisplayMode::TypedSpeed;
    const int columns = displayColumnCount(pattern);
    const double share = columnShareOfTurn(settings.radiusMm);
    // With 40 columns at 80 mm this is 40 / 157 × 360, about 91.7°. A drawing that fills exactly
    // 360° is still accepted.
    const double widthDegrees = columns * share * kFullTurnDegrees;
    if (widthDegrees > kFullTurnDegrees)
        throw DisplayRefused(DisplayRefusal::WiderThanTurn, {widthDegrees, static_cast<double>(columns)});
    // Without a sensor there is no pulse to measure an angle from, so the typed-speed mode starts
    // at 0 whatever the setting says.
    const double offsetDegrees = typed ? 0 : settings.sensorAngleDegrees;
    // The picture has to end within the turn it started in: a start at 300° with a width of 91.7°
    // is refused.
    if (offsetDegrees + widthDegrees > kFullTurnDegrees)
        throw DisplayRefused(DisplayRefusal::PastFullTurn, {offsetDegrees, widthDegrees});

    // A column at the typed speed must last the shortest column; the
    // measured mode shows faster turns too, up to fastestTurn, and keeps the
    // LEDs dark above it.
    const double clock = settings.clockHz;
    // At 300 rpm, 80 mm and 16 MHz: 3,200,000 / 157 is about 20,382 cycles, or 1273.9 µs. It is
    // put in microseconds because the refusal quotes it beside the limit.
    const double columnMicroseconds =
        turnCycles(settings.typedRpm, settings.clockHz) * share / clock * kMicrosecondsPerSecond;
    if (columnMicroseconds < shortestColumnMicroseconds(settings.clockHz))
        throw DisplayRefused(DisplayRefusal::ColumnTooShort,
                             {settings.typedRpm, columnMicroseconds, shortestColumnMicroseconds(settings.clockHz),
                              static_cast<double>(DISPLAY_SHORTEST_COLUMN_CYCLES), clock / kMicrosecondsPerSecond,
                              fastestShownRpm(settings.radiusMm, settings.clockHz)});
    const double fastestTurn = fastestTurnCycles(share, settings.clockHz);
    // INT0's handler sets the first match less than a shortest column after
    // the pulse, as it does for column 1 when the picture starts at it.
    const double smallestAngle = DISPLAY_SHORTEST_COLUMN_CYCLES / fastestTurn * kFullTurnDegrees;
    // The angle is judged at the fastest turn, where a degree lasts the fewest cycles; slower
    // turns leave more time. An offset of 0 skips the test, so the typed-speed mode passes it.
    if (offsetDegrees > 0 && offsetDegrees < smallestAngle)
        throw DisplayRefused(DisplayRefusal::SensorAngleTooSmall, {offsetDegrees, smallestAngle});

    // Starts as zeros, which remain in the fields the chosen mode does not write and in the port
    // bytes after the last column.
    DisplayTableBytes table{};
    putByte(table, DISPLAY_AT_MAGIC, DISPLAY_TABLE_MAGIC_0);
    putByte(table, DISPLAY_AT_MAGIC + 1, DISPLAY_TABLE_MAGIC_1);
    putByte(table, DISPLAY_AT_MAGIC + 2, DISPLAY_TABLE_MAGIC_2);
    putByte(table, DISPLAY_AT_MAGIC + 3, DISPLAY_TABLE_VERSION);
    putByte(table, DISPLAY_AT_MODE, typed ? DISPLAY_MODE_TYPED : DISPLAY_MODE_MEASURED);
    // Only the flag tells of the reversal; the column bytes below stay in the drawing's own order
    // for both rotations.
    putByte(table, DISPLAY_AT_FLAGS, settings.rotation == Rotation::Anticlockwise ? DISPLAY_FLAG_REVERSED : 0);
    putByte(table, DISPLAY_AT_COLUMN_COUNT, static_cast<std::uint8_t>(columns));
    // 1/157 of a turn is stored as 16,777,216 / 157, rounded to 106,861.
    putDword(table, DISPLAY_AT_COLUMN_TURN, share * kShareScale);
    // A quarter turn, 90°, is stored as 4,194,304. The angle is below 360°, so the value before
    // rounding stays below 2^24.
    putDword(table, DISPLAY_AT_OFFSET_TURN, offsetDegrees / kFullTurnDegrees * kShareScale);
    if (typed) {
        const double turn = turnCycles(settings.typedRpm, settings.clockHz);
        // The fraction bits keep what whole cycles would lose: 20,382.17 cycles are stored as
        // 5,217,834. The whole turn is the larger of the two, and at 240 rpm and 20 MHz it is
        // 5,000,000 × 256 = 1,280,000,000, which fits 32 bits.
        putDword(table, DISPLAY_AT_TYPED_COLUMN, turn * share * kTickScale);
        putDword(table, DISPLAY_AT_TYPED_TURN, turn * kTickScale);
    }
    putDword(table, DISPLAY_AT_FASTEST_TURN, fastestTurn);
    // Rounded down, so the stored limit is not longer than a turn at kSlowestShownRpm: 4,000,000
    // cycles at 16 MHz.
    putDword(table, DISPLAY_AT_SLOWEST_TURN, std::floor(turnCycles(kSlowestShownRpm, settings.clockHz)));
    if (!typed) putDword(table, DISPLAY_AT_BLINK_TICKS, kSensorBlinkMilliseconds / kMillisecondsPerSecond * clock);
    for (int column = 0; column < columns; ++column) {
        const auto [b, d] = columnPorts(pattern, column);
        putByte(table, DISPLAY_AT_PORT_B + column, b);
        putByte(table, DISPLAY_AT_PORT_D + column, d);
    }
    return table;
}

namespace {

// Each case picks its figures by position, so the order in which a throw lists them is part of the
// contract; at() throws if one is missing. NoImage and BadRadius quote none.
std::string refusalSentence(DisplayRefusal refusal, const std::vector<double>& f, Language language)
{
    using K = SentenceKey;
    const auto figure = [&](std::size_t i, int decimals) { return figureText(f.at(i), decimals, language); };
    const auto unit = [&](K key, const std::string& figure) { return sentence(key, language, {figure}); };
    switch (refusal) {
    case DisplayRefusal::NoImage: return sentence(K::DisplayNoImage, language);
    case DisplayRefusal::BadRadius: return sentence(K::DisplayBadRadius, language);
    case DisplayRefusal::BadSensorAngle: return sentence(K::DisplayBadSensorAngle, language, {figure(0, 1)});
    case DisplayRefusal::SensorAngleTooSmall:
        return sentence(K::DisplaySensorAngleTooSmall, language, {figure(0, 2), figure(1, 2)});
    case DisplayRefusal::BadSpeed:
        return sentence(K::DisplayBadSpeed, language, {figure(0, 1), figure(1, 0), figure(2, 0)});
    case DisplayRefusal::WiderThanTurn:
        // The sentence takes the column count first, while the throw lists the width first.
        return sentence(K::DisplayWiderThanTurn, language, {figure(1, 0), figure(0, 1)});
    case DisplayRefusal::PastFullTurn:
        return sentence(K::DisplayPastFullTurn, language, {figure(0, 1), figure(1, 1)});
    case DisplayRefusal::ColumnTooShort:
        return sentence(K::DisplayColumnTooShort, language,
                        {figure(0, 0), unit(K::UnitMicroseconds, figure(1, 1)), unit(K::UnitMicroseconds, figure(2, 1)),
                         figure(3, 0), unit(K::UnitMegahertz, figure(4, 0)), figure(5, 0)});
    }
    return {};
}

} // namespace

// The base class is initialised before the members, so the sentence is built from the figures
// before they are moved into figures_.
DisplayRefused::DisplayRefused(DisplayRefusal refusal, std::vector<double> figures)
    : Exception(refusalSentence(refusal, figures, Language::English)), refusal_(refusal), figures_(std::move(figures))
{
}

std::string displayRefusalText(const DisplayRefused& refused, Language language)
{
    return refusalSentence(refused.refusal(), refused.figures(), language);
}

} // namespace led
