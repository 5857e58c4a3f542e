#pragma once
// Вид диска: a window beside the main one that shows the spinning display as
// the code file will draw it (core/display/DisplayModel.h), with its figures
// and warnings. It follows every change of the grid and every edit of the
// speed and radius at once; while a text cannot be worked out, the last good
// picture stays, dimmed, with the reason under it, and no error box opens.
// Under its controls the user may see the display program's picture in its
// measured mode instead (core/firmware/DisplayProgramModel.h), from the sensor
// angle typed there, with that program's warnings, on the board chosen. The
// direction, the sensor angle and the board are the main window's
// BuildChoices, shared with the firmware dialog: a change in either window
// shows in the other. It is made when first
// opened and stays, hidden, when closed. It opens
// beside the main window when the screen has room, else where it covers the
// least of the grid (led::placeBeside), and reopens where the user left it.

#include "core/display/DisplayModel.h"
#include "ui/app/PathAsker.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <optional>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace led::ui {

class BuildChoices;
class DiscPicture;
class Drawing;
class LedApplication;
class TypedNumbers;

class DiscView : public QWidget {
    Q_OBJECT

public:
    // Shows the view of window, making it on the first call, and brings it to
    // the front. It follows drawing and numbers, and its errors go to
    // application's error box; all four outlive it.
    static DiscView* openFor(const Drawing& drawing, const TypedNumbers& numbers, LedApplication& application,
                             QWidget* window);

    // Replaces the file dialog that asks where to save the picture, for
    // instance in a test; returns the asker used so far.
    PathAsker setPathAsker(PathAsker asker);

    // The model of the picture shown (the last good one), if any.
    const std::optional<led::DisplayModel>& shownModel() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    DiscView(const Drawing& drawing, const TypedNumbers& numbers, LedApplication& application, QWidget* window);

    void onInputsChanged();
    void onSaveImageClicked();
    // Dims the last picture and says why under it.
    void showFailure(const QString& message);

    void saveImage(const QString& path) const;
    void placeBesideWindow();
    led::Rotation rotation() const;
    // Sets the direction and the sensor angle to the BuildChoices.
    void showBuildChoices();
    // The code file's run, or the display program's picture when chosen, for
    // the chip and clock of the board chosen (their speed limits).
    led::DisplayModel chosenModel(const led::DecimalSeparator& separator) const;

    const Drawing& drawing_;
    const TypedNumbers& numbers_;
    LedApplication& application_;
    QWidget* window_;
    BuildChoices& choices_;
    PathAsker askForPath_;
    DiscPicture* picture_;
    QLabel* message_;
    QLabel* figures_;
    QLabel* warnings_;
    QCheckBox* anticlockwise_;
    QPushButton* saveImage_;
    QCheckBox* displayProgram_;
    QDoubleSpinBox* sensorAngle_;
    // Where the view was when last closed; it reopens there.
    std::optional<QPoint> leftAt_;
};

} // namespace led::ui
