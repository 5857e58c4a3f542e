#pragma once
// The disc of the display view: paints the last model it was given, dimmed
// while the numbers typed cannot be drawn.

#include "core/display/DisplayModel.h"

#include <QWidget>

#include <optional>

namespace led::ui {

class DiscPicture : public QWidget {
    Q_OBJECT

public:
    explicit DiscPicture(QWidget* parent = nullptr);

    void showModel(const led::DisplayModel& model);
    // Marks the picture as out of date, keeping it in view.
    void setDimmed(bool dimmed);
    bool isDimmed() const { return dimmed_; }
    // The model shown, if there has been one.
    const std::optional<led::DisplayModel>& model() const { return model_; }

    // Where the point at distanceMm and degrees (clockwise from twelve) is
    // painted, in this widget's coordinates; only with a model.
    QPointF pointAt(double distanceMm, double degrees) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<led::DisplayModel> model_;
    bool dimmed_ = false;
};

} // namespace led::ui
