#pragma once
// The arrow keys move the focus through the grid as it is drawn: Up and Down
// within the column, Left and Right along the row, Home and End to the first
// and last cell of the row; at an edge the focus stays. Tab and Shift+Tab,
// Space and every key with a modifier are left to the cells as they were.
//
// Watches the cells as an event filter.

#include <QList>
#include <QObject>

class QCheckBox;

namespace led::ui {

class GridNavigation : public QObject {
    Q_OBJECT

public:
    // cells: the grid's boxes in number order, seven to a column from the
    // top; installs itself on each.
    GridNavigation(const QList<QCheckBox*>& cells, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The cell a key leads to from cell k (1 ... 280), or 0 for a key the
    // grid does not move by.
    static int targetCell(int k, int key);

    QList<QCheckBox*> cells_;
};

} // namespace led::ui
