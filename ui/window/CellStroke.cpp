#include "ui/window/CellStroke.h"

#include "core/pattern/CellLine.h"
#include "core/pattern/LedPattern.h"

#include <QCheckBox>
#include <QMouseEvent>

namespace led::ui {

namespace {

// Rounds towards minus infinity, so that the pixels left of or above the
// grid give negative columns and rows, not column or row 0.
int floorDivide(int value, int divisor) { return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor); }

} // namespace

CellStroke::CellStroke(const QList<QCheckBox*>& cells, QObject* parent) : QObject(parent), cells_(cells)
{
    for (QCheckBox* cell : cells_) cell->installEventFilter(this);
}

bool CellStroke::eventFilter(QObject* watched, QEvent* event)
{
    auto* cell = static_cast<QCheckBox*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress: return onPress(cell, static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove: return onMove(cell, static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease: return onRelease(cell, static_cast<QMouseEvent*>(event));
    default: return false;
    }
}

bool CellStroke::onPress(QCheckBox* cell, const QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return false;
    endStroke(); // a release that never came, as when a popup took the mouse
    pressed_ = cell;
    lastPoint_ = gridPointOf(cell);
    return false; // the box shows itself pressed, as always
}

bool CellStroke::onMove(QCheckBox* cell, const QMouseEvent* event)
{
    if (cell != pressed_ || !(event->buttons() & Qt::LeftButton)) return false;
    const QPoint point = gridPointAt(cell->mapToParent(event->position().toPoint()));
    if (!stroking_) {
        // Still within the pressed cell: the box keeps its pressed look, so
        // that the release decides the click as it always did.
        if (point == lastPoint_) return true;
        // The press missed the box, so it started no click to paint with.
        if (!pressed_->isDown()) {
            pressed_ = nullptr;
            return false;
        }
        beginStroke();
    }
    paintLine(lastPoint_, point);
    lastPoint_ = point;
    return true;
}

bool CellStroke::onRelease(QCheckBox* cell, const QMouseEvent* event)
{
    if (cell != pressed_ || event->button() != Qt::LeftButton) return false;
    endStroke();
    pressed_ = nullptr;
    return false; // a box that is not down ignores its release: no click
}

void CellStroke::beginStroke()
{
    stroking_ = true;
    paint_ = !pressed_->isChecked();
    // Not down, so that the release of the button does not click it again.
    pressed_->setDown(false);
    emit strokeStarted();
    paintCell(lastPoint_);
}

void CellStroke::endStroke()
{
    if (!stroking_) return;
    stroking_ = false;
    emit strokeFinished();
}

QPoint CellStroke::gridPointAt(const QPoint& position) const
{
    const QPoint origin = cells_.first()->pos();
    const int columnStep = cells_.at(led::kRowCount)->x() - origin.x();
    const int rowStep = cells_.at(1)->y() - origin.y();
    return {floorDivide(position.x() - origin.x(), columnStep), floorDivide(position.y() - origin.y(), rowStep)};
}

QPoint CellStroke::gridPointOf(const QCheckBox* cell) const
{
    const auto index = static_cast<int>(cells_.indexOf(cell));
    return {index / led::kRowCount, index % led::kRowCount};
}

void CellStroke::paintLine(QPoint from, QPoint to)
{
    for (const led::GridPoint point : led::lineBetween({from.x(), from.y()}, {to.x(), to.y()})) {
        paintCell({point.column, point.row});
    }
}

void CellStroke::paintCell(QPoint point)
{
    if (!led::isInGrid({point.x(), point.y()})) return;
    QCheckBox* cell = cells_.at(led::cellAt(point.x(), point.y()) - 1);
    if (cell->isChecked() != paint_) cell->setChecked(paint_);
}

} // namespace led::ui
