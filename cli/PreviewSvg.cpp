#include "cli/PreviewSvg.h"

#include "core/Errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace led::cli {

namespace {

// Spacing of the LEDs along the bar, the same 3.2 mm as the dots along the circle.
constexpr double kLedSpacing = 3.2;
// The middle LED, the one the radius is measured to.
constexpr int kMiddleRow = kRowCount / 2;
// A dot a little smaller than the spacing, so neighbours stay apart.
constexpr double kDotRadius = 1.4;
// Room between the outermost dots and the disc's rim, and around the disc.
constexpr double kRimWidth = 1.5;
constexpr double kMargin = 2;
constexpr int kShownSizePixels = 800;
constexpr double kFullTurnDegrees = 360;

constexpr const char* kDiscColour = "#141414";
constexpr const char* kGuideColour = "#3a3a3a";
constexpr const char* kLitColour = "#ff3b2f";
// Opaque, so that dark dots of a wrapped image do not add up to a glow.
constexpr const char* kDarkColour = "#404040";

// A number for an SVG attribute: always "." as separator, micrometre steps,
// no trailing zeros.
std::string svgNumber(double value)
{
    // Room for any double in fixed notation: 309 whole digits, sign, point, 3 decimals.
    char buffer[320];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    std::string text(buffer, result.ptr);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

// The shortest text that reads back as value, for messages: "1e+100", "0.001".
std::string shortestNumber(double value)
{
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Signed distance of row's LED from the axis.
double rowDistance(double radius, int row) { return radius + (kMiddleRow - row) * kLedSpacing; }

void addDot(std::string& svg, double distance, double angleDegrees, bool lit)
{
    const double angle = angleDegrees * std::numbers::pi / 180;
    svg += std::string("  <circle class=\"") + (lit ? "lit" : "dark") + "\" cx=\"" +
           svgNumber(distance * std::sin(angle)) + "\" cy=\"" + svgNumber(-distance * std::cos(angle)) + "\" r=\"" +
           svgNumber(kDotRadius) + "\"/>\n";
}

void addDots(std::string& svg, const LedPattern& pattern, double radius, double pointCount, bool lit)
{
    const double degreesPerColumn = kFullTurnDegrees / pointCount;
    for (int k = 1; k <= kCellCount; ++k) {
        if (pattern.isLit(k) != lit) continue;
        const double angle = std::fmod(columnOfCell(k) * degreesPerColumn, kFullTurnDegrees);
        addDot(svg, rowDistance(radius, rowOfCell(k)), angle, lit);
    }
}

void checkDrawable(double radius, double pointCount)
{
    const double size = std::fabs(radius);
    if (!std::isfinite(radius) || !std::isfinite(pointCount) || pointCount == 0 || size < kSmallestPreviewRadius ||
        size > kLargestPreviewRadius) {
        throw Exception("The preview is drawn for radii from " + svgNumber(kSmallestPreviewRadius) + " to " +
                        svgNumber(kLargestPreviewRadius) + " mm, not " + shortestNumber(radius));
    }
}

} // namespace

std::string previewSvg(const LedPattern& pattern, double radius, double pointCount)
{
    checkDrawable(radius, pointCount);
    const double outermost = std::max(std::fabs(rowDistance(radius, 0)), std::fabs(rowDistance(radius, kRowCount - 1)));
    const double discRadius = outermost + kDotRadius + kRimWidth;
    const double half = discRadius + kMargin;
    const std::string size = std::to_string(kShownSizePixels);

    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size + "\" height=\"" + size + "\" viewBox=\"" +
           svgNumber(-half) + " " + svgNumber(-half) + " " + svgNumber(2 * half) + " " + svgNumber(2 * half) + "\">\n";
    svg += "  <title>LED display preview: middle ring " + svgNumber(radius) + " mm, " + svgNumber(pointCount) +
           " dot columns around the circle</title>\n";
    svg += std::string("  <circle class=\"disc\" cx=\"0\" cy=\"0\" r=\"") + svgNumber(discRadius) + "\" fill=\"" +
           kDiscColour + "\"/>\n";
    svg += std::string("  <circle class=\"middle-ring\" cx=\"0\" cy=\"0\" r=\"") + svgNumber(std::fabs(radius)) +
           "\" fill=\"none\" stroke=\"" + kGuideColour + "\" stroke-width=\"0.2\"/>\n";
    svg += std::string("  <g fill=\"") + kDarkColour + "\">\n";
    addDots(svg, pattern, radius, pointCount, false);
    svg += std::string("  </g>\n  <g fill=\"") + kLitColour + "\">\n";
    addDots(svg, pattern, radius, pointCount, true);
    svg += "  </g>\n</svg>\n";
    return svg;
}

} // namespace led::cli
