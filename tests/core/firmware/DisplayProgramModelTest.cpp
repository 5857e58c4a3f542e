// The display program's picture worked out by hand: at radius 50 a column
// takes 3.2 / (50 × 6.28) of a turn, 3.66879°; at radius 5 ten times that.
// At 1500 rpm a turn takes 40 ms.

#include "core/firmware/DisplayProgramModel.h"

#include "core/Errors.h"
#include "core/display/DiscSvg.h"
#include "core/display/DisplayWarningText.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using led::DisplayMode;
using led::DisplaySettings;
using led::DisplayWarning;
using led::LedPattern;
using led::Rotation;

namespace {

constexpr double kColumnAt50 = 360 * 3.2 / (50 * 6.28);
constexpr double kColumnAt5 = 10 * kColumnAt50;
constexpr double kTurnAt1500 = 40000; // µs

LedPattern litAt(std::initializer_list<std::pair<int, int>> columnsAndRows)
{
    LedPattern pattern;
    for (const auto& [column, row] : columnsAndRows) pattern.setLit(led::cellAt(column, row), true);
    return pattern;
}

DisplaySettings settingsOf(double rpm, double radius, double sensorAngle = 0, Rotation rotation = Rotation::Clockwise,
                           DisplayMode mode = DisplayMode::Measured)
{
    DisplaySettings settings;
    settings.typedRpm = rpm;
    settings.radiusMm = radius;
    settings.sensorAngleDegrees = sensorAngle;
    settings.rotation = rotation;
    settings.mode = mode;
    return settings;
}

struct ExpectedArc {
    int column;
    int row;
    double startDegrees;      // on the disc, clockwise from twelve
    double distanceMm;
    double afterPulseDegrees; // when it lights, as the turn's angle after the pulse
};

struct GeometryCase {
    std::string name;
    LedPattern pattern;
    DisplaySettings settings;
    double columnDegrees;
    std::vector<ExpectedArc> arcs; // in cell order
};

class ProgramPicture : public testing::TestWithParam<GeometryCase> {};

TEST_P(ProgramPicture, PlacesEachColumnAtItsShareOfTheTurn)
{
    const GeometryCase& c = GetParam();
    const led::DisplayModel model = led::modelDisplayProgram(c.pattern, c.settings);
    ASSERT_EQ(model.arcs.size(), c.arcs.size());
    const double turn = model.figures.turnMicroseconds;
    EXPECT_DOUBLE_EQ(turn, 60e6 / c.settings.typedRpm);
    for (std::size_t i = 0; i < c.arcs.size(); ++i) {
        const ExpectedArc& e = c.arcs[i];
        const led::LitArc& arc = model.arcs[i];
        SCOPED_TRACE("arc " + std::to_string(i));
        EXPECT_EQ(arc.cell, led::cellAt(e.column, e.row));
        EXPECT_NEAR(arc.startDegrees, e.startDegrees, 1e-9);
        EXPECT_NEAR(arc.sweepDegrees, c.columnDegrees, 1e-9);
        EXPECT_NEAR(arc.distanceMm, e.distanceMm, 1e-9);
        EXPECT_NEAR(arc.startMicroseconds, e.afterPulseDegrees / 360 * turn, 1e-6);
        // Every column, the last one too, ends after its own time.
        EXPECT_NEAR(arc.endMicroseconds - arc.startMicroseconds, c.columnDegrees / 360 * turn, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramPicture,
    testing::Values(
        // Column 0 at the pulse; the top row 9.6 mm outside the middle one.
        GeometryCase{"ClockwiseFromThePulse", litAt({{0, 0}, {2, 6}}), settingsOf(1500, 50), kColumnAt50,
                     {{0, 0, 0, 59.6, 0}, {2, 6, 2 * kColumnAt50, 40.4, 2 * kColumnAt50}}},
        GeometryCase{"SensorAngleMovesThePicture", litAt({{0, 0}, {2, 6}}), settingsOf(1500, 50, 30), kColumnAt50,
                     {{0, 0, 30, 59.6, 30}, {2, 6, 30 + 2 * kColumnAt50, 40.4, 30 + 2 * kColumnAt50}}},
        // Three columns in reverse order: column 2 lights first, at 30°
        // after the pulse, which the bar turning the other way puts at
        // 330°, so it spans 326.3° to 330°; column 0 ends two columns later.
        GeometryCase{"AnticlockwiseReversesTheColumns", litAt({{0, 0}, {2, 6}}),
                     settingsOf(1500, 50, 30, Rotation::Anticlockwise), kColumnAt50,
                     {{0, 0, 360 - 30 - 3 * kColumnAt50, 59.6, 30 + 2 * kColumnAt50},
                      {2, 6, 360 - 30 - kColumnAt50, 40.4, 30}}},
        // No sensor: the pass starts at the pulse's place whatever the angle.
        GeometryCase{"TypedSpeedIgnoresTheSensorAngle", litAt({{1, 3}}),
                     settingsOf(1500, 50, 30, Rotation::Clockwise, DisplayMode::TypedSpeed), kColumnAt50,
                     {{1, 3, kColumnAt50, 50, kColumnAt50}}},
        // Radius 5 puts the bottom row 4.6 mm past the axis, half a turn on.
        GeometryCase{"RowPastTheAxis", litAt({{0, 6}, {1, 0}}), settingsOf(1500, 5), kColumnAt5,
                     {{0, 6, 180, 4.6, 0}, {1, 0, kColumnAt5, 14.6, kColumnAt5}}}),
    [](const testing::TestParamInfo<GeometryCase>& info) { return info.param.name; });

TEST(ProgramPicture, StandsStillAtAnySpeed)
{
    const LedPattern pattern = litAt({{0, 0}, {5, 3}, {29, 6}});
    const led::DisplayModel slow = led::modelDisplayProgram(pattern, settingsOf(300, 50, 45));
    const led::DisplayModel fast = led::modelDisplayProgram(pattern, settingsOf(6000, 50, 45));
    ASSERT_EQ(slow.arcs.size(), fast.arcs.size());
    for (std::size_t i = 0; i < slow.arcs.size(); ++i) {
        EXPECT_EQ(slow.arcs[i].startDegrees, fast.arcs[i].startDegrees);
        EXPECT_EQ(slow.arcs[i].sweepDegrees, fast.arcs[i].sweepDegrees);
        EXPECT_NEAR(slow.arcs[i].endMicroseconds, 20 * fast.arcs[i].endMicroseconds, 1e-6);
    }
    // The SVG draws the same arcs; only its title's column time differs.
    const auto arcsOf = [](const std::string& svg) { return svg.substr(svg.find("<g class=\"arcs\"")); };
    EXPECT_EQ(arcsOf(led::discSvg(slow)), arcsOf(led::discSvg(fast)));
    EXPECT_NE(arcsOf(led::discSvg(slow)).find(R"(<path class="lit" data-cell="1" d="M 42.144 -42.144 A)"),
              std::string::npos);
}

TEST(ProgramPicture, FiguresAtTheTypedSpeed)
{
    // 30 columns from a sensor angle of 100°.
    const led::DisplayModel model = led::modelDisplayProgram(litAt({{29, 1}}), settingsOf(1500, 50, 100));
    const led::DisplayFigures& f = model.figures;
    EXPECT_EQ(f.columnMicroseconds, 408); // 40000 × 3.66879 / 360 = 407.6
    EXPECT_NEAR(f.columnDegrees, kColumnAt50, 1e-12);
    EXPECT_NEAR(f.columnsPerTurn, 98.125, 1e-9);
    EXPECT_DOUBLE_EQ(f.turnsPerSecond, 25);
    EXPECT_EQ(f.drawnColumns, 30);
    EXPECT_NEAR(f.drawingDegrees, 30 * kColumnAt50, 1e-9);
    // The share is the drawing's; the pass runs from the pulse to its end.
    EXPECT_NEAR(f.imageShare, 30 * kColumnAt50 / 360, 1e-12);
    EXPECT_NEAR(f.passMicroseconds, (100 + 30 * kColumnAt50) / 360 * kTurnAt1500, 1e-6);
    EXPECT_EQ(f.smearedColumn, 0);
    EXPECT_NEAR(model.timing.pointCount, 98.125, 1e-9);
}

TEST(ProgramPicture, RefusesWhatCannotBeDrawn)
{
    const LedPattern pattern = litAt({{0, 0}});
    for (const double radius : {0.0, -50.0}) {
        try {
            led::modelDisplayProgram(pattern, settingsOf(1500, radius));
            ADD_FAILURE() << "radius " << radius;
        } catch (const led::DisplayRefused& refused) {
            EXPECT_EQ(refused.refusal(), led::DisplayRefusal::BadRadius);
        }
    }
    EXPECT_THROW(led::modelDisplayProgram(pattern, settingsOf(1500, 20000)), led::UndrawableRadius);
    for (const double angle : {-1.0, 360.0}) {
        try {
            led::modelDisplayProgram(pattern, settingsOf(1500, 50, angle));
            ADD_FAILURE() << "angle " << angle;
        } catch (const led::DisplayRefused& refused) {
            EXPECT_EQ(refused.refusal(), led::DisplayRefusal::BadSensorAngle);
        }
    }
}

struct WarningCase {
    std::string name;
    LedPattern pattern;
    DisplaySettings settings;
    std::vector<DisplayWarning> warnings;
};

class ProgramWarnings : public testing::TestWithParam<WarningCase> {};

TEST_P(ProgramWarnings, SayWhatTheProgramRefusesOrKeepsDark)
{
    const WarningCase& c = GetParam();
    EXPECT_EQ(led::modelDisplayProgram(c.pattern, c.settings).warnings, c.warnings);
}

const LedPattern kFortyColumns = litAt({{0, 0}, {39, 6}}); // 146.75° at radius 50

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramWarnings,
    testing::Values(
        WarningCase{"None", kFortyColumns, settingsOf(1500, 50, 200), {}},
        WarningCase{"FlickerBelowTwentyTurns", kFortyColumns, settingsOf(700, 50), {DisplayWarning::Flicker}},
        WarningCase{"TooSlowToShow", kFortyColumns, settingsOf(200, 50),
                    {DisplayWarning::Flicker, DisplayWarning::ProgramSpeedOutsideRange}},
        WarningCase{"TooFastToShow", kFortyColumns, settingsOf(7300, 50), {DisplayWarning::ProgramSpeedOutsideRange}},
        WarningCase{"NegativeSpeed", kFortyColumns, settingsOf(-1500, 50), {DisplayWarning::ProgramSpeedOutsideRange}},
        // 40 columns at radius 5 take 1467.5°; the sensor angle adds nothing more to say.
        WarningCase{"WiderThanTurn", kFortyColumns, settingsOf(1500, 5, 100), {DisplayWarning::ProgramWiderThanTurn}},
        WarningCase{"PastFullTurn", kFortyColumns, settingsOf(1500, 50, 214), {DisplayWarning::ProgramPastFullTurn}},
        WarningCase{"TypedSpeedHasNoSensorAngle", kFortyColumns,
                    settingsOf(1500, 50, 300, Rotation::Clockwise, DisplayMode::TypedSpeed), {}},
        // At radius 400 the shortest column (320 cycles at 16 MHz) allows
        // 3822 rpm: the measured mode keeps faster turns dark and warns, the
        // typed speed is judged alone.
        WarningCase{"ChipTooSlowForTheSensorMode", kFortyColumns, settingsOf(1500, 400),
                    {DisplayWarning::ProgramFastestBelowRequired}},
        WarningCase{"ChipTooSlowForTheTypedSpeed", kFortyColumns,
                    settingsOf(4000, 400, 0, Rotation::Clockwise, DisplayMode::TypedSpeed),
                    {DisplayWarning::ProgramSpeedOutsideRange}},
        WarningCase{"ChipFastEnoughForTheTypedSpeed", kFortyColumns,
                    settingsOf(3000, 400, 0, Rotation::Clockwise, DisplayMode::TypedSpeed), {}},
        // At radius 100 the shortest column allows every speed up to 7200 rpm.
        WarningCase{"TenCentimetresShowEverySpeed", kFortyColumns, settingsOf(1500, 100), {}}),
    [](const testing::TestParamInfo<WarningCase>& info) { return info.param.name; });

struct SentenceCase {
    std::string name;
    DisplaySettings settings;
    led::Language language;
    std::vector<std::string> sentences;
};

class ProgramWarningSentences : public testing::TestWithParam<SentenceCase> {};

TEST_P(ProgramWarningSentences, QuoteTheLimits)
{
    const SentenceCase& c = GetParam();
    const led::DecimalSeparator separator(c.language == led::Language::Russian ? "," : ".");
    EXPECT_EQ(led::warningTexts(led::modelDisplayProgram(kFortyColumns, c.settings), c.language, separator),
              c.sentences);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramWarningSentences,
    testing::Values(
        SentenceCase{"WiderAndSlowInEnglish", settingsOf(252, 5), led::Language::English,
                     {"Only 4.2 turns a second, fewer than 20: the image flickers.",
                      "The drawing's 40 columns take 1467.5 degrees, more than one turn: the display program refuses "
                      "it; enlarge the radius or narrow the drawing."}},
        // At radius 50 the shortest column, 320 cycles at 16 MHz, leaves the
        // turn at 7200 rpm's.
        SentenceCase{"PastAndFastInRussian", settingsOf(7300, 50, 214), led::Language::Russian,
                     {"Угол датчика 214° и ширина рисунка 146,8° вместе больше оборота: программа дисплея их не "
                      "примет; уменьшите угол датчика.",
                      "При 7300 об/мин программа дисплея ничего не покажет: она рисует от 240 до 7200 об/мин при этом "
                      "радиусе и частоте."}},
        // At radius 400 it holds the turn to 251200 cycles: 3822 rpm.
        SentenceCase{"ChipTooSlowInEnglish", settingsOf(1500, 400), led::Language::English,
                     {"At this radius and clock the display program shows turns up to 3822 rpm, below 6000 rpm: a "
                      "column must last at least 20 us. Faster turns stay dark; a smaller radius or a faster clock "
                      "shows them."}},
        SentenceCase{"ChipTooSlowInRussian", settingsOf(1500, 400), led::Language::Russian,
                     {"При этом радиусе и частоте программа дисплея показывает обороты не быстрее 3822 об/мин, "
                      "меньше 6000 об/мин: столбец должен длиться не меньше 20 мкс. При более быстром вращении "
                      "светодиоды не горят; уменьшите радиус или повысьте частоту, чтобы его показать."}}),
    [](const testing::TestParamInfo<SentenceCase>& info) { return info.param.name; });

// The picture at the numbers as typed, drawn by the SVG writer as --preview
// and the disc view's saved SVG draw it.
LedPattern topLeftDot() { return litAt({{0, 0}}); }

struct PreviewCase {
    std::string name;
    std::string speed;
    std::string radius;
    std::string separator;
    DisplaySettings settings;
    std::string firstArc; // the SVG path of cell 1
    std::vector<led::DisplayWarning> warnings;
};

DisplaySettings sensorAt(double degrees, led::Rotation rotation = led::Rotation::Clockwise,
                         DisplayMode mode = DisplayMode::Measured)
{
    DisplaySettings settings;
    settings.sensorAngleDegrees = degrees;
    settings.rotation = rotation;
    settings.mode = mode;
    return settings;
}

class TypedNumbersPreview : public testing::TestWithParam<PreviewCase> {};

TEST_P(TypedNumbersPreview, DrawsTheProgramsPictureAtTheTypedNumbers)
{
    const PreviewCase& c = GetParam();
    const led::DisplayModel model = led::modelDisplayProgram(c.speed, c.radius, topLeftDot(), led::DecimalSeparator(c.separator), c.settings);
    EXPECT_NE(led::discSvg(model).find(c.firstArc), std::string::npos) << led::discSvg(model);
    EXPECT_EQ(model.warnings, c.warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedNumbersPreview,
    testing::Values(
        // The top LED, 59.6 mm out, from three o'clock on for one column.
        PreviewCase{"SensorAngle", "1500", "50", ".", sensorAt(90),
                    R"(<path class="lit" data-cell="1" d="M 59.6 0 A 59.6 59.6 0 0 1 59.478 3.814"/>)", {}},
        // The other way round the column ends at nine o'clock.
        PreviewCase{"Anticlockwise", "1500", "50", ".", sensorAt(90, led::Rotation::Anticlockwise),
                    R"(<path class="lit" data-cell="1" d="M -59.478 3.814 A 59.6 59.6 0 0 1 -59.6 0"/>)", {}},
        // No sensor: at twelve o'clock; 8000 rpm is beyond what the program shows.
        PreviewCase{"TypedSpeed", "8000", "50,0", ",", sensorAt(90, led::Rotation::Clockwise, DisplayMode::TypedSpeed),
                    R"(<path class="lit" data-cell="1" d="M 0 -59.6 A 59.6 59.6 0 0 1 3.814 -59.478"/>)",
                    {led::DisplayWarning::ProgramSpeedOutsideRange}}),
    [](const testing::TestParamInfo<PreviewCase>& info) { return info.param.name; });

TEST(TypedNumbersPreview, FailsFirstWithTheCommandsError)
{
    // A speed that is no number hides a radius the program refuses.
    EXPECT_THROW(led::modelDisplayProgram("fast", "-5", topLeftDot(), led::DecimalSeparator::dot(), sensorAt(0)),
                 led::EConvertError);
    EXPECT_THROW(led::modelDisplayProgram("1500", "-5", topLeftDot(), led::DecimalSeparator::dot(), sensorAt(0)),
                 led::DisplayRefused);
}

} // namespace
