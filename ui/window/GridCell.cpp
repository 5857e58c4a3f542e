#include "ui/window/GridCell.h"

#include <QPainter>
#include <QPen>

namespace led::ui {

namespace {

// Two pixels: one is easily lost against the box's own border.
constexpr int kFocusFrameWidth = 2;

} // namespace

GridCell::GridCell(QWidget* parent) : QCheckBox(parent) {}

void GridCell::paintEvent(QPaintEvent* event)
{
    QCheckBox::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Active, QPalette::Highlight), kFocusFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    // The pen is centred on the outline: half its width inside the edges.
    const int inset = kFocusFrameWidth / 2;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

} // namespace led::ui
