#pragma once
// Paints the display's model with QPainter: the same picture, layout and
// colours as the SVG writer's (core/display/DiscLayout.h), scaled to a square.

#include "core/display/DiscLayout.h"

#include <QPointF>
#include <QRectF>

class QPainter;

namespace led::ui {

// Where the millimetres of a model land in a square of the widget or image.
class DiscGeometry {
public:
    // square: the area the picture fills; its centre is the axis.
    DiscGeometry(const QRectF& square, const led::DisplayModel& model);

    // The point at distanceMm from the axis, degrees clockwise from twelve o'clock.
    QPointF at(double distanceMm, double degrees) const;
    // Pixels per millimetre.
    double scale() const { return scale_; }
    QPointF centre() const { return centre_; }
    const led::DiscLayout& layout() const { return layout_; }

private:
    led::DiscLayout layout_;
    QPointF centre_;
    double scale_;
};

// The largest square centred in area.
QRectF centredSquare(const QRectF& area);

// Paints model into square, antialiased.
void paintDisc(QPainter& painter, const QRectF& square, const led::DisplayModel& model);

} // namespace led::ui
