#pragma once
// Painting by dragging over the grid. Pressing the left button on a cell
// does what it always did (the box toggles when the button is released over
// it); once the pointer moves on to another cell, the stroke begins: the
// pressed cell takes the state a click would have given it, and every cell
// the pointer passes over, those it skipped between two moves included, takes
// that same state until the button is released. A press and release on one
// cell stays a plain click.
//
// Watches the cells as an event filter; the grid is the cells' common parent
// and their geometry is read from the cells themselves.

#include <QList>
#include <QObject>
#include <QPoint>

class QCheckBox;
class QMouseEvent;

namespace led::ui {

class CellStroke : public QObject {
    Q_OBJECT

public:
    // cells: the grid's boxes in number order, seven to a column from the
    // top; installs itself on each.
    CellStroke(const QList<QCheckBox*>& cells, QObject* parent);

signals:
    // Before the first cell of a stroke changes, and after its last.
    void strokeStarted();
    void strokeFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool onPress(QCheckBox* cell, const QMouseEvent* event);
    bool onMove(QCheckBox* cell, const QMouseEvent* event);
    bool onRelease(QCheckBox* cell, const QMouseEvent* event);

    void beginStroke();
    void endStroke();
    // Column and row (x, y) of the grid under a point of the grid's parent;
    // outside the grid they lie outside 0 ... 39, 0 ... 6.
    QPoint gridPointAt(const QPoint& position) const;
    QPoint gridPointOf(const QCheckBox* cell) const;
    // Every cell on the straight line from one grid point to another
    // (led::lineBetween).
    void paintLine(QPoint from, QPoint to);
    void paintCell(QPoint point);

    QList<QCheckBox*> cells_;
    // The cell the left button went down on, while it is held.
    QCheckBox* pressed_ = nullptr;
    QPoint lastPoint_;
    bool stroking_ = false;
    bool paint_ = false; // the state the stroke gives each cell
};

} // namespace led::ui
