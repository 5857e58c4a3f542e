// The SVG picture of the display, read back by its elements: each lit arc's
// ring and the angles of its ends must be the model's.

#include "core/display/DiscSvg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

using led::DisplayModel;
using led::LedPattern;
using led::Rotation;

namespace {

// Degrees clockwise from twelve o'clock of the point (x, y), y downwards: 0 ... 360.
double angleOf(double x, double y)
{
    // Swapping the arguments and negating y measures from straight up, growing clockwise: (1, 0)
    // gives 90, and (-1, 0) gives -90, which becomes 270.
    const double degrees = std::atan2(x, -y) * 180 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

// Start and end follow the path's drawing direction, which is clockwise for either rotation. A
// whole ring has no end points, so it is given 0 and 360.
struct SvgArc {
    int cell = 0;
    double radius = 0;
    double startDegrees = 0;
    double endDegrees = 0;
    bool wholeRing = false;
};

// Paths are collected before whole rings, so the result need not follow the order of the cells or
// of the picture.
std::vector<SvgArc> arcsOf(const std::string& svg)
{
    // The fixed 1 before the end point is SVG's sweep flag, clockwise on screen. An arc written
    // any other way does not match and shows up as a missing one.
    static const std::regex path(
        R"re(<path class="lit" data-cell="(\d+)" d="M ([-0-9.]+) ([-0-9.]+) A ([0-9.]+) ([0-9.]+) 0 ([01]) 1 ([-0-9.]+) ([-0-9.]+)"/>)re");
    static const std::regex ring(R"re(<circle class="lit" data-cell="(\d+)" cx="0" cy="0" r="([0-9.]+)"/>)re");
    std::vector<SvgArc> arcs;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), path); it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        EXPECT_EQ(m[4], m[5]) << "a circular arc";
        arcs.push_back({std::stoi(m[1]), std::stod(m[4]), angleOf(std::stod(m[2]), std::stod(m[3])),
                        angleOf(std::stod(m[7]), std::stod(m[8])), false});
        // The start point must lie on a circle about the origin, or its angle would say nothing
        // about the ring.
        EXPECT_NEAR(std::hypot(std::stod(m[2]), std::stod(m[3])), arcs.back().radius, 2e-3);
    }
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), ring); it != std::sregex_iterator(); ++it) {
        arcs.push_back({std::stoi((*it)[1]), std::stod((*it)[2]), 0, 360, true});
    }
    return arcs;
}

// Gives the first group of the pattern as a number. Without a match the test is marked failed and
// 0 returned, so the caller can run on.
double attribute(const std::string& svg, const std::string& pattern)
{
    std::smatch match;
    EXPECT_TRUE(std::regex_search(svg, match, std::regex(pattern))) << pattern;
    return match.empty() ? 0 : std::stod(match[1]);
}

std::string svgOf(const std::string& speed, const std::string& radius, std::initializer_list<int> cells,
                  Rotation rotation = Rotation::Clockwise)
{
    LedPattern pattern;
    for (int k : cells) pattern.setLit(k, true);
    return led::discSvg(led::modelDisplay(speed, radius, pattern, led::DecimalSeparator::dot(), rotation));
}

// The result refers into arcs, so the vector must outlive it; callers keep it in a local variable.
const SvgArc& arcOfCell(const std::vector<SvgArc>& arcs, int cell)
{
    for (const SvgArc& arc : arcs) {
        if (arc.cell == cell) return arc;
    }
    // Static, so that the reference returned after a failure stays valid.
    static const SvgArc none;
    ADD_FAILURE() << "no arc for cell " << cell;
    return none;
}

TEST(DiscSvg, WorkedExampleArcs)
{
    // 407 us a column of a 40000 us turn: 3.663 degrees; cell 9 smears
    // through the closing block's 1421 us, to 1828 us: 16.452 degrees.
    const std::vector<SvgArc> arcs = arcsOf(svgOf("1500", "50", {1, 3, 9}));
    ASSERT_EQ(arcs.size(), 3u);
    struct Expected {
        int cell;
        double radius, start, end;
    };
    for (const Expected& e : {Expected{1, 59.6, 0, 3.663}, Expected{3, 53.2, 0, 3.663},
                              Expected{9, 56.4, 3.663, 16.452}}) {
        const SvgArc& arc = arcOfCell(arcs, e.cell);
        EXPECT_NEAR(arc.radius, e.radius, 1e-3) << e.cell;
        EXPECT_NEAR(arc.startDegrees, e.start, 5e-3) << e.cell;
        EXPECT_NEAR(arc.endDegrees, e.end, 5e-3) << e.cell;
    }
}

TEST(DiscSvg, AnticlockwiseMirrorsTheArcs)
{
    const std::vector<SvgArc> arcs = arcsOf(svgOf("1500", "50", {1, 3, 9}, Rotation::Anticlockwise));
    const SvgArc& arc = arcOfCell(arcs, 9);
    // Mirroring turns an angle a into 360 - a and swaps the ends: the old end, 16.452, becomes the
    // start at 343.548.
    EXPECT_NEAR(arc.startDegrees, 360 - 16.452, 5e-3);
    EXPECT_NEAR(arc.endDegrees, 360 - 3.663, 5e-3);
    EXPECT_NE(svgOf("1500", "50", {9}, Rotation::Anticlockwise).find("anticlockwise</title>"), std::string::npos);
}

struct ArcCase {
    std::string name;
    std::string radius;
    // Cells count from 1 down columns of seven: cell 9 is (9 - 1) / 7 = 1 column on and (9 - 1) %
    // 7 = 1 row down, so at radius 50 its ring is 59.6 - 3.2 = 56.4 mm.
    int cell;
    double ringMm;
    double startDegrees; // clockwise from twelve o'clock
};

class DiscSvgArc : public ::testing::TestWithParam<ArcCase> {};

// At 1500 rpm: 407 us a column at radius 50 (3.663 degrees), 4076 us at
// radius 5 (36.684 degrees).
TEST_P(DiscSvgArc, StandsOnItsRingAtItsColumnsTime)
{
    const ArcCase& c = GetParam();
    LedPattern pattern;
    pattern.setLit(c.cell, true);
    const std::string svg =
        led::discSvg(led::modelDisplay("1500", c.radius, pattern, led::DecimalSeparator::dot()));
    const std::vector<SvgArc> arcs = arcsOf(svg);
    // Must stop the test on failure, because arcs[0] is read next.
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_NEAR(arcs[0].radius, c.ringMm, 2e-3);
    EXPECT_NEAR(arcs[0].startDegrees, c.startDegrees, 5e-3);
}

// A row whose signed distance is negative is drawn half a turn on, at its magnitude. For cell 9 at
// radius -50 that is -50 + 6.4 = -43.6, so the ring is 43.6 mm and the start 180 + 3.663 degrees.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiscSvgArc,
    ::testing::Values(ArcCase{"TopLeftOnTheOutermostRing", "50", 1, 59.6, 0},
                      ArcCase{"BottomLeftOnTheInnermostRing", "50", 7, 40.4, 0},
                      ArcCase{"MiddleRowAtTheRadius", "50", 4, 50, 0},
                      ArcCase{"SecondColumnOneColumnOn", "50", 9, 56.4, 3.663},
                      // 39 columns of 407 us.
                      ArcCase{"LastColumn", "50", 280, 40.4, 142.857},
                      // Column 39 of a 5 mm bar starts 3.97 turns on.
                      ArcCase{"WrappedColumn", "5", 274, 14.6, 350.676},
                      // Its bottom LED lies 4.6 mm past the axis.
                      ArcCase{"RowPastTheAxis", "5", 280, 4.6, 170.676},
                      ArcCase{"NegativeRadius", "-50", 9, 43.6, 183.663}),
    [](const auto& info) { return info.param.name; });

// SVG draws nothing for an arc whose two ends coincide, so a full turn has to be a circle element.
TEST(DiscSvg, ArcOfAWholeTurnIsARingAndOneOfNoTimeIsLeftOut)
{
    // 60000 rpm at 2000 mm: delay_us(0); cell 1's column takes no time, cell
    // 9's smear outlasts the turn.
    const std::vector<SvgArc> arcs = arcsOf(svgOf("60000", "2000", {1, 9}));
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].cell, 9);
    EXPECT_TRUE(arcs[0].wholeRing);
    EXPECT_NEAR(arcs[0].radius, 2006.4, 1e-3);
}

TEST(DiscSvg, ArcsAreDrawnOverTheRingsOfEveryLed)
{
    const std::string svg = svgOf("1500", "50", {1, 280});
    const auto rings = svg.find("class=\"rings\"");
    const auto arcs = svg.find("class=\"arcs\"");
    ASSERT_NE(rings, std::string::npos);
    ASSERT_NE(arcs, std::string::npos);
    // SVG paints later elements over earlier ones, so the order in the text decides what lies on
    // top.
    EXPECT_LT(rings, arcs);
    std::vector<double> radii;
    static const std::regex ring(R"re(<circle class="ring" cx="0" cy="0" r="([0-9.]+)"/>)re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), ring); it != std::sregex_iterator(); ++it) {
        radii.push_back(std::stod((*it)[1]));
    }
    // All seven rings appear, outermost first, though only two cells are lit. The comparison is
    // exact, so the radii must be written without rounding residue.
    EXPECT_EQ(radii, (std::vector<double>{59.6, 56.4, 53.2, 50, 46.8, 43.6, 40.4}));
    EXPECT_NE(svg.find("class=\"twelve\" x1=\"0\""), std::string::npos);
}

TEST(DiscSvg, DiscAndViewHoldEveryArc)
{
    for (const std::string radius : {"0.01", "5", "50", "10000", "-50"}) {
        LedPattern pattern;
        // Lighting the even cells gives rows 2, 4 and 6 in odd columns and rows 1, 3, 5 and 7 in
        // even ones, so both the innermost and outermost rows have arcs.
        for (int k = 1; k <= 280; ++k) pattern.setLit(k, k % 2 == 0);
        const std::string svg =
            led::discSvg(led::modelDisplay("1500", radius, pattern, led::DecimalSeparator::dot()));
        const double disc = attribute(svg, R"re(class="disc" cx="0" cy="0" r="([0-9.]+)")re");
        // The view's left edge is negative with the axis at 0, so its negation is the distance
        // from axis to edge.
        const double viewHalf = -attribute(svg, R"re(viewBox="(-[0-9.]+) )re");
        EXPECT_GT(viewHalf, disc) << radius;
        // The mark at twelve o'clock points up, towards negative y, and must end between the
        // disc's rim and the edge of the view.
        const double twelveEnd = -attribute(svg, R"re(class="twelve" x1="0" y1="[-0-9.]+" x2="0" y2="(-[0-9.]+)")re");
        EXPECT_GT(twelveEnd, disc) << radius;
        EXPECT_LT(twelveEnd, viewHalf) << radius;
        // Each arc needs 1.4 mm of disc beyond its ring's radius; the 1e-3 allows for rounding in
        // the written numbers.
        for (const SvgArc& arc : arcsOf(svg)) EXPECT_LE(arc.radius + 1.4, disc + 1e-3) << radius;
        EXPECT_NE(svg.find("width=\"800\" height=\"800\""), std::string::npos);
        EXPECT_LT(svg.size(), 65536u) << "a picture's size does not grow with the radius";
    }
}

} // namespace
