/*
 * Keeps its own copy of a pattern and paints the whole grid from it; setPattern only schedules the
 * repaint through update().
 */
#include "ui/PatternPreview.h"

#include <QPainter>

namespace {

// Pixels per cell, with one of them left as the gap to the next cell.
constexpr int kCellPitch = 10;

} // namespace

PatternPreview::PatternPreview(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PatternPreview::setPattern(const led::LedPattern& pattern)
{
    pattern_ = pattern;
    update();
}

// The extra pixel is the gap line before the first column and row: 40 columns give a width of 401,
// 7 rows a height of 71.
QSize PatternPreview::sizeHint() const { return {led::kColumnCount * kCellPitch + 1, led::kRowCount * kCellPitch + 1}; }

void PatternPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().mid());
    for (int k = 1; k <= led::kCellCount; ++k) {
        const QRect cell(1 + led::columnOfCell(k) * kCellPitch, 1 + led::rowOfCell(k) * kCellPitch, kCellPitch - 1,
                         kCellPitch - 1);
        painter.fillRect(cell, pattern_.isLit(k) ? palette().windowText() : palette().base());
    }
}
