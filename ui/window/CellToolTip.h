#pragma once
// A cell's tooltip shows the cell's own text and, below it, where the
// drawing commands are. The hint is added when the tooltip is shown, so each
// cell's toolTip property stays its description alone.
//
// Watches the cells as an event filter.

#include <QList>
#include <QObject>

class QCheckBox;

namespace led::ui {

class CellToolTip : public QObject {
    Q_OBJECT

public:
    // Installs itself on each cell.
    CellToolTip(const QList<QCheckBox*>& cells, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace led::ui
