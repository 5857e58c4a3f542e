#pragma once
// A small picture of a pattern, 40 dots by 7, lit dots bright on a dark
// ground like the display itself; for previews in dialogs.

#include "core/pattern/LedPattern.h"

#include <QWidget>

namespace led::ui {

class PatternPicture : public QWidget {
    Q_OBJECT

public:
    explicit PatternPicture(QWidget* parent = nullptr);

    void setPattern(const led::LedPattern& pattern);
    const led::LedPattern& pattern() const { return pattern_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    led::LedPattern pattern_;
};

} // namespace led::ui
