#pragma once
// A small picture of the 7 × 40 grid as a pattern would set it: lit cells
// dark, the others pale, one square per cell. It only shows; it takes no input.

#include "core/pattern/LedPattern.h"

#include <QWidget>

class PatternPreview : public QWidget {
    Q_OBJECT

public:
    explicit PatternPreview(QWidget* parent = nullptr);

    void setPattern(const led::LedPattern& pattern);
    const led::LedPattern& pattern() const { return pattern_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    led::LedPattern pattern_;
};
