/*
 * Answers the cells' tooltip events itself with a text put together at that moment; other events
 * pass through.
 */
#include "ui/window/CellToolTip.h"

#include "ui/window/CellDescription.h"

#include <QCheckBox>
#include <QHelpEvent>
#include <QToolTip>

namespace led::ui {

CellToolTip::CellToolTip(const QList<QCheckBox*>& cells, QObject* parent) : QObject(parent)
{
    for (QCheckBox* cell : cells) cell->installEventFilter(this);
}

bool CellToolTip::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip) return false;
    auto* cell = static_cast<QCheckBox*>(watched);
    const auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), cell->toolTip() + QLatin1Char('\n') + cellMenuHint(), cell);
    // Consumed, or the cell would go on to show its bare toolTip instead.
    return true;
}

} // namespace led::ui
