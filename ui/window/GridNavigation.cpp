/*
 * Finds a pressed key's destination from the cell's place in the list, by way of its column and
 * row, and moves the focus there. Keys that lead nowhere in the grid go on to the cell.
 */
#include "ui/window/GridNavigation.h"

#include "core/pattern/LedPattern.h"

#include <QCheckBox>
#include <QKeyEvent>

#include <algorithm>

namespace led::ui {

GridNavigation::GridNavigation(const QList<QCheckBox*>& cells, QObject* parent) : QObject(parent), cells_(cells)
{
    for (QCheckBox* cell : cells_) cell->installEventFilter(this);
}

bool GridNavigation::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The arrows of the number pad carry the keypad modifier.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    const int k = static_cast<int>(cells_.indexOf(static_cast<QCheckBox*>(watched))) + 1;
    const int target = targetCell(k, key->key());
    if (target == 0) return false;
    // As the Tab key would, so that the focus frame shows.
    cells_.at(target - 1)->setFocus(Qt::TabFocusReason);
    // Consumed even when the focus stays at an edge, or the check box's own arrow handling could
    // move it elsewhere.
    return true;
}

int GridNavigation::targetCell(int k, int key)
{
    const int column = led::columnOfCell(k);
    const int row = led::rowOfCell(k);
    const int lastColumn = led::kColumnCount - 1;
    const int lastRow = led::kRowCount - 1;
    // Clamping makes an edge lead back to the same cell: cell 8 is column 1, row 0, so Up gives 8
    // again while Left gives 1.
    switch (key) {
    case Qt::Key_Up: return led::cellAt(column, std::max(row - 1, 0));
    case Qt::Key_Down: return led::cellAt(column, std::min(row + 1, lastRow));
    case Qt::Key_Left: return led::cellAt(std::max(column - 1, 0), row);
    case Qt::Key_Right: return led::cellAt(std::min(column + 1, lastColumn), row);
    case Qt::Key_Home: return led::cellAt(0, row);
    case Qt::Key_End: return led::cellAt(lastColumn, row);
    default: return 0;
    }
}

} // namespace led::ui
