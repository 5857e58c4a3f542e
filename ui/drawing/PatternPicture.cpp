#include "ui/drawing/PatternPicture.h"

#include <QPainter>

namespace led::ui {

namespace {

// Pixels from one dot's left edge to the next, and the dot's size within:
// large enough to tell the dots apart at a glance, small enough that the
// picture fits beside the window.
constexpr int kDotPitch = 9;
constexpr int kDotSize = 7;
constexpr int kMargin = 4;

// A lit LED's red and an unlit one's dim glow, on the dark of the disc.
constexpr QColor kBackground{0x20, 0x20, 0x20};
constexpr QColor kLitDot{0xff, 0x40, 0x30};
constexpr QColor kDarkDot{0x48, 0x48, 0x48};

} // namespace

PatternPicture::PatternPicture(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PatternPicture::setPattern(const led::LedPattern& pattern)
{
    if (pattern == pattern_) return;
    pattern_ = pattern;
    update();
}

QSize PatternPicture::sizeHint() const
{
    return {2 * kMargin + led::kColumnCount * kDotPitch, 2 * kMargin + led::kRowCount * kDotPitch};
}

void PatternPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int k = 1; k <= led::kCellCount; ++k) {
        painter.setBrush(pattern_.isLit(k) ? kLitDot : kDarkDot);
        const QPoint topLeft(kMargin + kDotPitch * led::columnOfCell(k), kMargin + kDotPitch * led::rowOfCell(k));
        painter.drawEllipse(QRect(topLeft, QSize(kDotSize, kDotSize)));
    }
}

} // namespace led::ui
