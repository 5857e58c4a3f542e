/*
 * Writes the modelled display as SVG text. The layout gives the disc, margin and mark sizes, the
 * model gives ring distances and arcs, and small helpers turn each into an element appended to one
 * string. SVG paints in document order, so the sequence of disc, rings, mark and arcs decides what
 * covers what. Colours and stroke widths sit on the two groups, and the elements inside inherit
 * them.
 */
#include "core/display/DiscSvg.h"

#include "core/display/DiscLayout.h"
#include "core/numbers/FigureText.h"
#include "core/display/TurnAngles.h"
#include "core/sentences/Catalogue.h"

#include <cmath>
#include <numbers>

namespace led {

namespace {


// A number for an SVG attribute: always "." as separator, micrometre steps,
// no trailing zeros. The picture's numbers are all finite.
std::string svgNumber(double value) { return figureText(value, 3, DecimalSeparator::dot()); }

// "x y" of the point at distance and angle (degrees clockwise from twelve).
std::string point(double distance, double degrees)
{
    // The angle starts at twelve rather than on the x axis, hence sine for x and negated cosine
    // for y: 0 degrees gives y = -distance, straight up, and 90 degrees gives x = distance, to the
    // right.
    const double angle = degrees * std::numbers::pi / 180;
    return svgNumber(distance * std::sin(angle)) + " " + svgNumber(-distance * std::cos(angle));
}

std::string circle(const std::string& attributes, double radius)
{
    return "    <circle " + attributes + " cx=\"0\" cy=\"0\" r=\"" + svgNumber(radius) + "\"/>\n";
}

std::string arcElement(const LitArc& arc)
{
    const std::string cell = "class=\"lit\" data-cell=\"" + std::to_string(arc.cell) + "\"";
    // A path arc whose two ends coincide is not drawn at all in SVG, so a whole turn needs a
    // circle. The model caps the sweep at 360, which makes this test catch longer stretches too.
    if (arc.sweepDegrees >= kFullTurnDegrees) return circle(cell, arc.distanceMm);
    const std::string radius = svgNumber(arc.distanceMm);
    // SVG's sweep flag 1 turns the positive way, which with y downwards is clockwise.
    const char* largeArc = arc.sweepDegrees > kFullTurnDegrees / 2 ? "1" : "0";
    // Two points on a ring are joined by a short and a long arc, and the flag picks one: a sweep
    // of 270 degrees needs 1, one of 90 needs 0.
    return "    <path " + cell + " d=\"M " + point(arc.distanceMm, arc.startDegrees) + " A " + radius + " " + radius +
           " 0 " + largeArc + " 1 " + point(arc.distanceMm, arc.startDegrees + arc.sweepDegrees) + "\"/>\n";
}

std::string title(const DisplayModel& model, Language language)
{
    const SentenceKey key =
        model.rotation == Rotation::Clockwise ? SentenceKey::DiscTitleClockwise : SentenceKey::DiscTitleAnticlockwise;
    return "  <title>" +
           sentence(key, language, {svgNumber(model.radiusMm), svgNumber(model.timing.pointCount),
                                    std::to_string(model.figures.columnMicroseconds)}) +
           "</title>\n";
}

} // namespace

std::string discSvg(const DisplayModel& model, Language language)
{
    const DiscLayout layout = discLayout(model);
    const std::string half = svgNumber(layout.viewHalfMm);
    const std::string side = svgNumber(2 * layout.viewHalfMm);
    const std::string shown = std::to_string(kSvgShownSizePixels);
    const std::string track = svgNumber(kLedTrackWidthMm);

    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The view box starts at minus half and spans twice half, which puts the axis in the centre: a
    // half of 100 gives "-100 -100 200 200".
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + shown + "\" height=\"" + shown + "\" viewBox=\"-" +
           half + " -" + half + " " + side + " " + side + "\">\n";
    svg += title(model, language);
    svg += std::string("  <circle class=\"disc\" cx=\"0\" cy=\"0\" r=\"") + svgNumber(layout.discRadiusMm) +
           "\" fill=\"" + kDiscColour + "\"/>\n";
    svg += std::string("  <g class=\"rings\" fill=\"none\" stroke=\"") + kRingColour + "\" stroke-width=\"" + track +
           "\">\n";
    for (double ring : model.ringMm) svg += circle("class=\"ring\"", ring);
    svg += "  </g>\n";
    svg += std::string("  <line class=\"twelve\" x1=\"0\" y1=\"-") + svgNumber(layout.discRadiusMm) +
           "\" x2=\"0\" y2=\"-" + svgNumber(layout.twelveMarkEndMm) + "\" stroke=\"" + kTwelveColour +
           "\" stroke-width=\"" + svgNumber(layout.twelveMarkWidthMm) + "\"/>\n";
    // Without fill="none" the arc paths would be filled as shapes, as SVG fills black by default.
    svg += std::string("  <g class=\"arcs\" fill=\"none\" stroke=\"") + kLitColour + "\" stroke-width=\"" + track +
           "\">\n";
    for (const LitArc& arc : model.arcs) {
        if (arc.sweepDegrees > 0) svg += arcElement(arc);
    }
    svg += "  </g>\n</svg>\n";
    return svg;
}

} // namespace led
