// The display model against figures worked out by hand. At 1500 rpm a turn
// takes 40000 us; at radius 50 the column delay is 407 us, so a column turns
// 407 / 40000 * 360 = 3.663 degrees and the closing block's 1421 us turn
// 12.789 degrees. The rows lie at 59.6, 56.4, 53.2, 50, 46.8, 43.6 and 40.4 mm.

#include "core/display/DisplayModel.h"

#include "core/Errors.h"
#include "core/files/CodeFileLines.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

using led::DisplayModel;
using led::DisplayWarning;
using led::LedPattern;
using led::LitArc;
using led::Rotation;

namespace {

constexpr double kMm = 1e-9;
constexpr double kDegrees = 1e-3;

LedPattern patternOf(std::initializer_list<int> cells)
{
    LedPattern pattern;
    for (int k : cells) pattern.setLit(k, true);
    return pattern;
}

DisplayModel model(const std::string& speed, const std::string& radius, std::initializer_list<int> cells,
                   Rotation rotation = Rotation::Clockwise)
{
    return led::modelDisplay(speed, radius, patternOf(cells), led::DecimalSeparator::dot(), rotation);
}

struct ArcCase {
    std::string name;
    std::string speed;
    std::string radius;
    std::vector<int> litCells;
    Rotation rotation;
    int cell;
    double distanceMm;
    double startDegrees;
    double sweepDegrees;
    double startMicroseconds;
    double endMicroseconds;
};

class DisplayArc : public ::testing::TestWithParam<ArcCase> {};

TEST_P(DisplayArc, SweepsFromItsColumnsStartToItsClosing)
{
    const ArcCase& c = GetParam();
    LedPattern pattern;
    for (int k : c.litCells) pattern.setLit(k, true);
    const DisplayModel shown = led::modelDisplay(c.speed, c.radius, pattern, led::DecimalSeparator::dot(), c.rotation);
    ASSERT_EQ(shown.arcs.size(), c.litCells.size());
    const LitArc* arc = nullptr;
    for (const LitArc& each : shown.arcs) {
        if (each.cell == c.cell) arc = &each;
    }
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->distanceMm, c.distanceMm, kMm);
    EXPECT_NEAR(arc->startDegrees, c.startDegrees, kDegrees);
    EXPECT_NEAR(arc->sweepDegrees, c.sweepDegrees, kDegrees);
    EXPECT_DOUBLE_EQ(arc->startMicroseconds, c.startMicroseconds);
    EXPECT_DOUBLE_EQ(arc->endMicroseconds, c.endMicroseconds);
}

const auto kClockwise = Rotation::Clockwise;
const auto kAnticlockwise = Rotation::Anticlockwise;

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayArc,
    ::testing::Values(
        // The worked example: cells 1 and 3 in the closed first column, cell 9
        // alone in the second, which has no closing and smears through 1421 us.
        ArcCase{"Cell1", "1500", "50", {1, 3, 9}, kClockwise, 1, 59.6, 0, 3.663, 0, 407},
        ArcCase{"Cell3", "1500", "50", {1, 3, 9}, kClockwise, 3, 53.2, 0, 3.663, 0, 407},
        ArcCase{"Cell9SmearsThroughTheClosingBlock", "1500", "50", {1, 3, 9}, kClockwise, 9, 56.4, 3.663, 12.789,
                407, 1828},
        // Mirrored: 360 - (3.663 + 12.789).
        ArcCase{"Cell9Anticlockwise", "1500", "50", {1, 3, 9}, kAnticlockwise, 9, 56.4, 343.548, 12.789, 407, 1828},
        ArcCase{"Cell1Anticlockwise", "1500", "50", {1, 3, 9}, kAnticlockwise, 1, 59.6, 356.337, 3.663, 0, 407},
        // Cell 14 closes the second column, so cell 9 is lit one column only.
        ArcCase{"ClosedSecondColumn", "1500", "50", {9, 14}, kClockwise, 9, 56.4, 3.663, 3.663, 407, 814},
        // Radius 20: 39.25 columns fit, the delay is 1019 us (9.171 degrees);
        // column 40 starts at 39 * 1019 = 39741 us, 357.669 degrees, and ends
        // past the turn.
        ArcCase{"LastColumnAtRadius20", "1500", "20", {1, 280}, kClockwise, 280, 10.4, 357.669, 9.171, 39741, 40760},
        // Radius 5: 4076 us a column (36.684 degrees); the bottom LED lies
        // 4.6 mm past the axis, so it draws half a turn on.
        ArcCase{"RowPastTheAxis", "1500", "5", {7}, kClockwise, 7, 4.6, 180, 36.684, 0, 4076},
        // Column 40 starts at 158964 us, 3.97 turns: 350.676 degrees; it has
        // no closing, so it smears.
        ArcCase{"WrappedColumn", "1500", "5", {274}, kClockwise, 274, 14.6, 350.676, 12.789, 158964, 160385},
        // A negative speed runs on the magnitude of its -407 us.
        ArcCase{"NegativeSpeed", "-1500", "50", {1, 3, 9}, kClockwise, 9, 56.4, 3.663, 12.789, 407, 1828},
        // A negative radius puts the whole bar past the axis.
        ArcCase{"NegativeRadius", "1500", "-50", {1, 3, 9}, kClockwise, 9, 43.6, 183.663, 12.789, 407, 1828},
        // 60000 rpm at 2000 mm: 0.255 us a column, written delay_us(0). The
        // closed column takes no time; the smear outlasts the 1000 us turn and
        // lights the whole ring.
        ArcCase{"ZeroDelayClosedColumn", "60000", "2000", {1, 9}, kClockwise, 1, 2009.6, 0, 0, 0, 0},
        ArcCase{"ZeroDelaySmearLightsTheRing", "60000", "2000", {1, 9}, kClockwise, 9, 2006.4, 0, 360, 0, 1421}),
    [](const auto& info) { return info.param.name; });

TEST(DisplayFigures, WorkedExample)
{
    const DisplayModel shown = model("1500", "50", {1, 3, 9});
    const auto& f = shown.figures;
    EXPECT_EQ(f.columnMicroseconds, 407);
    EXPECT_NEAR(f.columnDegrees, 3.663, 1e-12);
    EXPECT_DOUBLE_EQ(f.columnsPerTurn, 98.125);
    EXPECT_DOUBLE_EQ(f.turnsPerSecond, 25);
    // 3.663 degrees are 0.0639314 rad, on rings of 40.4 and 59.6 mm.
    EXPECT_NEAR(f.innerDotArcMm, 2.58283, 1e-5);
    EXPECT_NEAR(f.outerDotArcMm, 3.81031, 1e-5);
    // Lit from 0 to 1828 us of 40000.
    EXPECT_DOUBLE_EQ(f.imageShare, 0.0457);
    // One column closing, the 1421 us of the closing block and its 5 ms.
    EXPECT_DOUBLE_EQ(f.passMicroseconds, 407 + 1421 + 5000);
    EXPECT_DOUBLE_EQ(f.turnMicroseconds, 40000);
    // Cell 9 is not its column's bottom cell: column 2 has no closing.
    EXPECT_EQ(f.smearedColumn, 2);
    EXPECT_EQ(shown.warnings, std::vector{DisplayWarning::LastColumnSmeared});
    const std::array<double, 7> rings{59.6, 56.4, 53.2, 50, 46.8, 43.6, 40.4};
    for (std::size_t row = 0; row < rings.size(); ++row) EXPECT_NEAR(shown.ringMm[row], rings[row], kMm) << row;
}

struct WarningCase {
    std::string name;
    std::string speed;
    std::string radius;
    std::vector<int> litCells;
    std::vector<DisplayWarning> warnings;
    std::int64_t columnMicroseconds;
    double imageShare;
    double passMicroseconds;
};

class DisplayWarnings : public ::testing::TestWithParam<WarningCase> {};

TEST_P(DisplayWarnings, NameWhatSpoilsTheImage)
{
    const WarningCase& c = GetParam();
    LedPattern pattern;
    for (int k : c.litCells) pattern.setLit(k, true);
    const DisplayModel shown = led::modelDisplay(c.speed, c.radius, pattern, led::DecimalSeparator::dot());
    EXPECT_EQ(shown.warnings, c.warnings);
    EXPECT_EQ(shown.figures.columnMicroseconds, c.columnMicroseconds);
    EXPECT_NEAR(shown.figures.imageShare, c.imageShare, 1e-12);
    EXPECT_DOUBLE_EQ(shown.figures.passMicroseconds, c.passMicroseconds);
}

using W = DisplayWarning;

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayWarnings,
    ::testing::Values(
        WarningCase{"None", "1500", "50", {1, 3, 9}, {W::LastColumnSmeared}, 407, 0.0457, 6828},
        WarningCase{"NothingLit", "1500", "50", {}, {}, 407, 0, 6421},
        // Radius 20: 39.25 columns fit. The first column alone fits well ...
        WarningCase{"FewColumnsFitButTheImageIsShort", "1500", "20", {1}, {W::LastColumnSmeared}, 1019, 1421.0 / 40000, 6421},
        // ... the fortieth ends at 40760 us, past the turn, and the pass
        // (40 closings and the closing block) takes 47181 us.
        WarningCase{"FewerThan40ColumnsFit", "1500", "20", {1, 280}, {W::ImageOverlaps, W::PassLongerThanTurn},
                    1019, 40760.0 / 40000, 47181},
        // 35 columns of 407 us, then the smear: 14245 + 1421 us, still inside the turn ...
        WarningCase{"LongPassWithinTheTurn", "1500", "50", {246}, {W::LastColumnSmeared}, 407, 15666.0 / 40000, 14245 + 6421},
        // ... but at 6000 rpm (10000 us a turn, 101 us a column) the pass of
        // 40 columns outlasts the turn while the image (4040 us) does not.
        WarningCase{"PassLongerThanTurn", "6000", "50", {280}, {W::PassLongerThanTurn}, 101, 0.404, 4040 + 6421},
        WarningCase{"NegativeSpeed", "-1500", "50", {1, 3, 9}, {W::NegativeSpeed, W::LastColumnSmeared}, -407, 0.0457, 6828},
        WarningCase{"NegativeRadius", "1500", "-50", {1, 3, 9}, {W::NegativeRadius, W::LastColumnSmeared}, -407, 0.0457, 6828},
        WarningCase{"BothNegative", "-1500", "-50", {1}, {W::NegativeSpeed, W::NegativeRadius, W::LastColumnSmeared}, 407,
                    1421.0 / 40000, 6421},
        WarningCase{"ZeroDelay", "60000", "2000", {1, 9},
                    {W::ImageOverlaps, W::PassLongerThanTurn, W::ZeroColumnDelay, W::LastColumnSmeared}, 0, 1.421, 6421},
        // 600 rpm: 10 turns a second, 1019 us a column; cell 1 alone smears.
        WarningCase{"Flicker", "600", "50", {1}, {W::Flicker, W::LastColumnSmeared}, 1019, 1421.0 / 100000, 6421},
        WarningCase{"TwentyTurnsASecondDoNotFlicker", "1200", "50", {1}, {W::LastColumnSmeared}, 509, 1421.0 / 50000, 6421},
        // Radius 10: 2038 us a column, longer than the closing block's 1421 us,
        // which ends cell 9's column early instead of smearing it.
        WarningCase{"LastColumnCutShort", "1500", "10", {1, 3, 9}, {W::LastColumnCutShort}, 2038,
                    (2038.0 + 1421) / 40000, 2038 + 6421},
        // 430.2 rpm: 1421.35 us a column, written 1421: the closing block
        // ends the last column on time, neither smeared nor cut short.
        WarningCase{"LastColumnEndsOnTime", "430.2", "50", {1, 3, 9}, {W::Flicker}, 1421, 2842.0 / (60e6 / 430.2),
                    1421 + 6421}),
    [](const auto& info) { return info.param.name; });

TEST(DisplayModel, FailsAsTheCommandDoesAndOnRadiiItCannotDraw)
{
    EXPECT_THROW(model("abc", "50", {}), led::EConvertError);
    EXPECT_THROW(model("0", "x", {}), led::EZeroDivide);
    EXPECT_THROW(model("1500", "x", {}), led::EConvertError);
    EXPECT_THROW(model("1500", "0", {}), led::EZeroDivide);
    for (const auto& [radius, text] : {std::pair{"20000", "20000"}, std::pair{"0.005", "0.005"},
                                       std::pair{"-1E100", "-1e+100"}}) {
        try {
            model("1500", radius, {1});
            ADD_FAILURE() << "no error for " << radius;
        } catch (const led::Exception& error) {
            EXPECT_EQ(error.message(), std::string("The preview is drawn for radii from 0.01 to 10000 mm, not ") + text);
        }
    }
    EXPECT_NO_THROW(model("1500", "0.01", {280}));
    EXPECT_NO_THROW(model("1500", "-10000", {280}));
}

TEST(DisplayModel, ClosingBlockWaitsAreTheOnesTheFileWrites)
{
    using namespace led::codefile;
    EXPECT_EQ(std::string(kClosingBlock[1]), std::string(kDelayPrefix) + std::to_string(kClosingDelayMicroseconds) +
                                                 std::string(kDelaySuffix));
    EXPECT_EQ(std::string(kClosingBlock[4]), "delay_ms(" + std::to_string(kClosingPauseMilliseconds) + ");");
}

// A firmware program may close the last column after its own delay: cell 9
// then goes dark at 814 us, and the pass has two column delays.
TEST(DisplayModel, ClosedLastColumnEndsAfterItsOwnDelay)
{
    const DisplayModel shown = led::modelDisplay("1500", "50", patternOf({1, 3, 9}), led::DecimalSeparator::dot(),
                                                 Rotation::Clockwise, led::LastColumn::Closed);
    ASSERT_EQ(shown.arcs.size(), 3U);
    EXPECT_DOUBLE_EQ(shown.arcs[2].startMicroseconds, 407);
    EXPECT_DOUBLE_EQ(shown.arcs[2].endMicroseconds, 814);
    EXPECT_DOUBLE_EQ(shown.figures.passMicroseconds, 814 + 1421 + 5000);
    EXPECT_EQ(shown.figures.smearedColumn, 0);
    EXPECT_TRUE(shown.warnings.empty());
}

// Radius 1000000 writes delay_us(0); the picture is not drawn for it, but
// the code's warnings are still worked out.
TEST(DisplayModel, CodeRunIsModelledForRadiiThePictureIsNotDrawnFor)
{
    EXPECT_THROW(model("1500", "1000000", {1}), led::UndrawableRadius);
    const DisplayModel run = led::modelCodeRun("1500", "1000000", patternOf({1}), led::DecimalSeparator::dot());
    EXPECT_EQ(run.figures.columnMicroseconds, 0);
    EXPECT_EQ(run.warnings, (std::vector{DisplayWarning::ZeroColumnDelay, DisplayWarning::LastColumnSmeared}));
    EXPECT_THROW(led::modelCodeRun("0", "50", patternOf({1}), led::DecimalSeparator::dot()), led::EZeroDivide);
}

TEST(DisplayModel, AbsurdlyFastSpeedGivesFiniteArcs)
{
    // 60 / 1E400 underflows to a zero turn: every column and the smear take
    // no angle or the whole ring, never NaN.
    const DisplayModel shown = model("1E400", "50", {1, 9});
    for (const LitArc& arc : shown.arcs) {
        EXPECT_TRUE(std::isfinite(arc.startDegrees)) << arc.cell;
        EXPECT_TRUE(std::isfinite(arc.sweepDegrees)) << arc.cell;
    }
    EXPECT_EQ(shown.arcs.back().sweepDegrees, 360);
}

} // namespace
