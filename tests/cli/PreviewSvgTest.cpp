/*
 * Draws patterns with previewSvg and checks the pictures by reading their SVG text back. Regular
 * expressions pull out the LED circles in document order, and a circle's centre becomes a distance
 * and a clockwise angle to compare with the ring and column its cell belongs on. Other tests cover
 * the painting order, the bounds of the disc and the view, and the radii that are refused. The
 * point count passed with a radius is radius * 6.28 / 3.2, so 50 mm goes with 98.125.
 */
#include "cli/PreviewSvg.h"

#include "core/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <regex>
#include <string>
#include <utility>
#include <vector>

using led::LedPattern;
using led::cli::previewSvg;

namespace {

struct Dot {
    bool lit = false;
    double x = 0;
    double y = 0;
    double distance() const { return std::hypot(x, y); }
    // Degrees clockwise from twelve o'clock (SVG's y axis points down), 0 ... 360.
    double angle() const
    {
        // With x first and y negated, zero lies at the top and angles grow to the right: a dot at
        // (10, 0) gives atan2(10, 0), 90 degrees.
        const double degrees = std::atan2(x, -y) * 180 / std::numbers::pi;
        // atan2 gives negative angles for the left half: (-10, 0) comes out as -90 and becomes
        // 270.
        return degrees < 0 ? degrees + 360 : degrees;
    }
};

std::vector<Dot> dotsOf(const std::string& svg)
{
    // Takes plain decimals in exactly this attribute order. A dot written otherwise is skipped,
    // which the checks for 280 dots notice.
    static const std::regex circle(R"re(<circle class="(lit|dark)" cx="([-0-9.]+)" cy="([-0-9.]+)")re");
    std::vector<Dot> dots;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), circle); it != std::sregex_iterator(); ++it) {
        dots.push_back({(*it)[1] == "lit", std::stod((*it)[2]), std::stod((*it)[3])});
    }
    return dots;
}

std::vector<Dot> litDots(const std::vector<Dot>& dots)
{
    std::vector<Dot> lit;
    for (const Dot& dot : dots) {
        if (dot.lit) lit.push_back(dot);
    }
    return lit;
}

// The pattern needs a capture group around the number. Without a match the test is marked failed
// but goes on with 0.
double attribute(const std::string& svg, const std::string& pattern)
{
    std::smatch match;
    EXPECT_TRUE(std::regex_search(svg, match, std::regex(pattern))) << pattern;
    return match.empty() ? 0 : std::stod(match[1]);
}

struct DotCase {
    std::string name;
    double radius;
    double pointCount;
    int cell;
    double distance; // mm from the centre
    double angle;    // degrees clockwise from twelve o'clock
};

class PreviewDot : public ::testing::TestWithParam<DotCase> {};

// Angles: 360 / 98.125 = 3.668790 degrees a column; 360 / 9.8125 = 36.687898.
TEST_P(PreviewDot, StandsAtItsRingAndColumnAngle)
{
    const DotCase& c = GetParam();
    LedPattern pattern;
    pattern.setLit(c.cell, true);
    const std::vector<Dot> dots = dotsOf(previewSvg(pattern, c.radius, c.pointCount));
    ASSERT_EQ(dots.size(), 280u);
    const std::vector<Dot> lit = litDots(dots);
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_NEAR(lit[0].distance(), c.distance, 0.002);
    EXPECT_NEAR(lit[0].angle(), c.angle, 0.01);
}

// Cells run down a column of 7, then to the next one, 3.2 mm a row: cell 9 is row 2 of column 2,
// so 50 + 6.4 = 56.4. Cell 274 tops column 39 counted from 0: 39 * 36.687898 = 1430.828, less
// three turns is 350.828. With radius -50, cell 9 stands at -50 + 6.4 = -43.6, that is 43.6 on the
// opposite side, at 180 - 3.669 = 176.331.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewDot,
    ::testing::Values(
        DotCase{"TopLeftOnTheOutermostRing", 50, 98.125, 1, 59.6, 0},
        DotCase{"BottomLeftOnTheInnermostRing", 50, 98.125, 7, 40.4, 0},
        DotCase{"MiddleRowAtTheRadius", 50, 98.125, 4, 50, 0},
        DotCase{"SecondColumnOneColumnOn", 50, 98.125, 9, 56.4, 3.668790},
        DotCase{"LastColumn", 50, 98.125, 280, 40.4, 143.082803},
        // Fewer than 40 columns fit: column 39 has gone round three times.
        DotCase{"WrappedColumn", 5, 9.8125, 274, 14.6, 350.828025},
        // The bottom LED of a 5 mm bar lies 4.6 mm past the axis.
        DotCase{"RowPastTheAxis", 5, 9.8125, 280, 4.6, 170.828025},
        DotCase{"NegativeRadius", -50, -98.125, 9, 43.6, 176.331210}),
    [](const auto& info) { return info.param.name; });

TEST(Preview, DrawsLitDotsAfterDarkOnesSoOverlapsShowLit)
{
    LedPattern pattern;
    pattern.setLit(1, true);
    pattern.setLit(280, true);
    const std::vector<Dot> dots = dotsOf(previewSvg(pattern, 5, 9.8125));
    ASSERT_EQ(dots.size(), 280u);
    // SVG paints later elements over earlier ones, so the two lit cells must be the last two
    // circles, though cell 1 is first in cell order.
    EXPECT_TRUE(dots[278].lit);
    EXPECT_TRUE(dots[279].lit);
    EXPECT_FALSE(dots[277].lit);
}

TEST(Preview, DiscAndViewHoldEveryDot)
{
    LedPattern pattern;
    for (int k = 1; k <= 280; ++k) pattern.setLit(k, k % 2 == 0);
    for (double radius : {0.01, 5.0, 50.0, 10000.0, -50.0}) {
        const std::string svg = previewSvg(pattern, radius, radius * 6.28 / 3.2);
        const double disc = attribute(svg, R"re(class="disc" cx="0" cy="0" r="([0-9.]+)")re");
        // The capture keeps the minus sign of the view's left edge, so negating it gives a length
        // to compare with the disc's radius.
        const double viewHalf = -attribute(svg, R"re(viewBox="(-[0-9.]+) )re");
        EXPECT_GT(viewHalf, disc) << radius;
        for (const Dot& dot : dotsOf(svg)) EXPECT_LE(dot.distance() + 1.4, disc + 1e-3) << radius;
        EXPECT_NE(svg.find("width=\"800\" height=\"800\""), std::string::npos);
        EXPECT_LT(svg.size(), 32768u) << "a preview's size does not grow with the radius";
    }
}

TEST(Preview, RefusesRadiiItCannotDraw)
{
    const LedPattern pattern;
    // The finite values lie just outside the limits on both signs. NaN compares false with
    // everything, so a check for "too small or too large" alone would let it through.
    for (double radius : {0.0099, -0.0099, 10000.5, -10000.5, std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(previewSvg(pattern, radius, radius * 6.28 / 3.2), led::Exception) << radius;
    }
    // The refused radius is named in full, however large or small.
    for (const auto& [radius, text] : {std::pair{20000.0, "20000"}, std::pair{1e100, "1e+100"},
                                       std::pair{0.001, "0.001"}, std::pair{-1e-300, "-1e-300"}}) {
        try {
            previewSvg(pattern, radius, radius * 6.28 / 3.2);
            // FAIL returns from the test, so the radii after this one are not tried.
            FAIL() << "no error for " << radius;
        } catch (const led::Exception& error) {
            EXPECT_EQ(error.message(), std::string("The preview is drawn for radii from 0.01 to 10000 mm, not ") + text);
        }
    }
}

} // namespace
