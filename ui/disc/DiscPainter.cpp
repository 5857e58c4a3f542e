/*
 * Turns a display model into QPainter calls. DiscGeometry takes the core's layout for the model
 * and derives one centre and one scale from the square, and the circles, arcs, pen widths and
 * points all go through them. paintDisc builds that geometry afresh on each call and paints from
 * back to front: the disc, the rings, the mark at twelve, then the lit arcs over them.
 */
#include "ui/disc/DiscPainter.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace led::ui {

namespace {

constexpr double kFullTurnDegrees = 360;
// Qt counts angles from three o'clock, anticlockwise; the model from twelve, clockwise.
constexpr double kQtTwelveOClock = 90;

QPen trackPen(const char* colour, double widthPixels)
{
    QPen pen{QColor(QLatin1String(colour))};
    pen.setWidthF(widthPixels);
    pen.setCapStyle(Qt::FlatCap); // an arc ends where its LED goes dark
    return pen;
}

QRectF ringBounds(const DiscGeometry& geometry, double distanceMm)
{
    const double radius = distanceMm * geometry.scale();
    return {geometry.centre() - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)};
}

void paintArc(QPainter& painter, const DiscGeometry& geometry, const led::LitArc& arc)
{
    const QRectF bounds = ringBounds(geometry, arc.distanceMm);
    // A full turn is drawn as a closed circle, which has no ends where a seam could show.
    if (arc.sweepDegrees >= kFullTurnDegrees) {
        painter.drawEllipse(bounds);
        return;
    }
    QPainterPath path;
    // An arc from 30° sweeping 60° clockwise starts at Qt's 90 - 30 = 60° and sweeps -60°, ending
    // at Qt's 0°, three o'clock. Without this move the path would begin with a line from its
    // origin.
    path.arcMoveTo(bounds, kQtTwelveOClock - arc.startDegrees);
    path.arcTo(bounds, kQtTwelveOClock - arc.startDegrees, -arc.sweepDegrees);
    painter.drawPath(path);
}

} // namespace

// scale_ is worked out from layout_, so layout_ must stay declared before it. In a square of 420
// pixels, a viewHalfMm of 105 would give 210 / 105 = 2 pixels per millimetre.
DiscGeometry::DiscGeometry(const QRectF& square, const led::DisplayModel& model)
    : layout_(led::discLayout(model)), centre_(square.center()),
      scale_(std::min(square.width(), square.height()) / 2 / layout_.viewHalfMm)
{
}

QPointF DiscGeometry::at(double distanceMm, double degrees) const
{
    const double angle = degrees * std::numbers::pi / 180;
    // The y axis points down, hence the minus: 0° lands straight above the centre, 90° to its
    // right.
    return centre_ + QPointF(distanceMm * std::sin(angle), -distanceMm * std::cos(angle)) * scale_;
}

QRectF centredSquare(const QRectF& area)
{
    const double side = std::min(area.width(), area.height());
    return {area.center() - QPointF(side / 2, side / 2), QSizeF(side, side)};
}

void paintDisc(QPainter& painter, const QRectF& square, const led::DisplayModel& model)
{
    const DiscGeometry geometry(square, model);
    const led::DiscLayout& layout = geometry.layout();
    const double track = led::kLedTrackWidthMm * geometry.scale();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(QLatin1String(led::kDiscColour)));
    painter.drawEllipse(ringBounds(geometry, layout.discRadiusMm));

    // With the disc's brush still set, each ring's ellipse would be filled as well.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(trackPen(led::kRingColour, track));
    for (double ring : model.ringMm) painter.drawEllipse(ringBounds(geometry, ring));

    painter.setPen(trackPen(led::kTwelveColour, layout.twelveMarkWidthMm * geometry.scale()));
    painter.drawLine(geometry.at(layout.discRadiusMm, 0), geometry.at(layout.twelveMarkEndMm, 0));

    painter.setPen(trackPen(led::kLitColour, track));
    for (const led::LitArc& arc : model.arcs) {
        if (arc.sweepDegrees > 0) paintArc(painter, geometry, arc);
    }
    painter.restore();
}

} // namespace led::ui
