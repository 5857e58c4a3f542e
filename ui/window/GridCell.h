#pragma once
// One box of the grid: a check box whose focus mark is drawn plainly, as a
// frame in the style's highlight colour inside the box, so that a keyboard
// user sees at a glance which cell Space and the arrow keys act on. The frame
// lies within the box's own rectangle: nothing moves or changes size.

#include <QCheckBox>

namespace led::ui {

class GridCell : public QCheckBox {
    Q_OBJECT

public:
    explicit GridCell(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace led::ui
