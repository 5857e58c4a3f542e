#pragma once
// What the builder chose about the display during this run of the window:
// the board (and the clock of a bare chip), the index sensor's angle and the
// way the bar turns. The firmware dialog and the disc view both show these
// and both change them; each follows the other through changed(). They belong
// to the main window and are made when one of its windows first asks for
// them, so the next opening of either window finds them as they were left.

#include "core/display/DisplayModel.h"
#include "core/firmware/Boards.h"

#include <QObject>

#include <cstdint>

class QDoubleSpinBox;
class QWidget;

namespace led::ui {

class BuildChoices : public QObject {
    Q_OBJECT

public:
    // The choices of window (the main window), made on the first call.
    static BuildChoices& of(QWidget* window);

    const led::BoardChoice& board() const { return *board_; }
    // The clock the chosen board runs at, or the one chosen for a bare chip.
    std::uint32_t clockHz() const;
    double sensorAngleDegrees() const { return sensorAngleDegrees_; }
    led::Rotation rotation() const { return rotation_; }

    // Each emits changed() when it changes something.
    void setBoard(const led::BoardChoice& board);
    // Kept for the bare chips, whichever board is chosen meanwhile.
    void setBareChipClockHz(std::uint32_t hz);
    void setSensorAngleDegrees(double degrees);
    void setRotation(led::Rotation rotation);

signals:
    void changed();

private:
    explicit BuildChoices(QWidget* window);

    const led::BoardChoice* board_;
    std::uint32_t bareChipClockHz_;
    double sensorAngleDegrees_ = 0;
    led::Rotation rotation_ = led::Rotation::Clockwise;
};

// Sets box up for the sensor angle as the display program takes it: from 0
// up to a full turn, which it leaves out (360° is 0°), in tenths of a degree.
void showAsSensorAngle(QDoubleSpinBox* box);

} // namespace led::ui
