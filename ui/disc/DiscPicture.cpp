/*
 * Keeps a copy of the last model and paints from it whenever Qt asks. showModel and setDimmed only
 * change the state and request a repaint; until the first model comes, the widget stays blank.
 */
#include "ui/disc/DiscPicture.h"

#include "ui/disc/DiscPainter.h"

#include <QPainter>

namespace led::ui {

namespace {

// How much of an out-of-date picture still shows.
constexpr double kDimmedOpacity = 0.3;
constexpr QSize kPreferredSize{420, 420};
constexpr QSize kSmallestSize{160, 160};

} // namespace

DiscPicture::DiscPicture(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DiscPicture::showModel(const led::DisplayModel& model)
{
    model_ = model;
    update();
}

void DiscPicture::setDimmed(bool dimmed)
{
    if (dimmed_ == dimmed) return;
    dimmed_ = dimmed;
    update();
}

QPointF DiscPicture::pointAt(double distanceMm, double degrees) const
{
    // Takes the same square as paintEvent, so the point falls on the painted picture at the
    // widget's present size. model_ is read unchecked.
    return DiscGeometry(centredSquare(rect()), *model_).at(distanceMm, degrees);
}

QSize DiscPicture::sizeHint() const { return kPreferredSize; }

QSize DiscPicture::minimumSizeHint() const { return kSmallestSize; }

void DiscPicture::paintEvent(QPaintEvent*)
{
    if (!model_) return;
    QPainter painter(this);
    if (dimmed_) painter.setOpacity(kDimmedOpacity);
    paintDisc(painter, centredSquare(rect()), *model_);
}

} // namespace led::ui
