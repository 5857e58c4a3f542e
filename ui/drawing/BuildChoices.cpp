/*
 * Holds one set of choices per window and announces real changes only. Each setter returns early
 * on an equal value, which keeps windows that both show and set a choice from answering each other
 * without end.
 */
#include "ui/drawing/BuildChoices.h"

#include "core/firmware/FirmwareOptions.h"

#include <QDoubleSpinBox>
#include <QWidget>

namespace led::ui {

namespace {

// The largest angle a spin box with kSensorAngleDecimals offers below 360°.
constexpr int kSensorAngleDecimals = 1;
constexpr double kLargestSensorAngle = 359.9;

} // namespace

BuildChoices::BuildChoices(QWidget* window)
    : QObject(window), board_(&led::defaultBoard()), bareChipClockHz_(led::clocks()[0].hz)
{
}

BuildChoices& BuildChoices::of(QWidget* window)
{
    // Found by type alone among the window's direct children.
    auto* choices = window->findChild<BuildChoices*>(QString(), Qt::FindDirectChildrenOnly);
    if (!choices) choices = new BuildChoices(window);
    return *choices;
}

std::uint32_t BuildChoices::clockHz() const { return led::isBareChip(*board_) ? bareChipClockHz_ : board_->clockHz; }

void BuildChoices::setBoard(const led::BoardChoice& board)
{
    // Boards are compared and kept by address, so the board passed in must outlive these choices;
    // an equal copy would count as a change.
    if (&board == board_) return;
    board_ = &board;
    emit changed();
}

void BuildChoices::setBareChipClockHz(std::uint32_t hz)
{
    if (hz == bareChipClockHz_) return;
    bareChipClockHz_ = hz;
    // With any other board clockHz() stays the same, so there is nothing to announce.
    if (led::isBareChip(*board_)) emit changed();
}

void BuildChoices::setSensorAngleDegrees(double degrees)
{
    if (degrees == sensorAngleDegrees_) return;
    sensorAngleDegrees_ = degrees;
    emit changed();
}

void BuildChoices::setRotation(led::Rotation rotation)
{
    if (rotation == rotation_) return;
    rotation_ = rotation;
    emit changed();
}

void showAsSensorAngle(QDoubleSpinBox* box)
{
    box->setRange(0, kLargestSensorAngle);
    box->setDecimals(kSensorAngleDecimals);
    box->setSuffix(QStringLiteral("°"));
}

} // namespace led::ui
