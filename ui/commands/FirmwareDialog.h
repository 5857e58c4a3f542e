#pragma once
// The window that writes the drawing as a firmware program for the chip: its
// options (target, board, clock, start of each pass, closing of the last
// column), a preview of the program text with the display's warnings, and
// the .hex built by the AVR toolchain in the background (Отмена ends the
// build at once), with the compiler's messages. Both files are saved whole
// through writeWholeFile, their paths asked as every command asks them
// (PathAsker), and a save made in place shows its note. It follows the
// drawing and the typed numbers while open.
//
// The board list is the core's table, the Uno first. A board runs at its own
// clock, which the clock row shows, greyed with its reason; a bare chip's
// clock is chosen there. The board, the sensor angle and the direction are
// the main window's BuildChoices, which the disc view shares: a change in
// either window shows in the other, and the next opening finds them as left.
//
// The display program is the last target. Its rows (mode, sensor angle,
// direction) show only for it, and the options that do not apply to it are
// disabled with their reason. In place of its source it shows how to wire the
// board (core/firmware/BoardWiring.h). Its .hex needs no build: the core puts
// the drawing into the program's image, so the .hex is ready as soon as the
// drawing and the choices are accepted.

#include "core/firmware/DisplayChoices.h"
#include "core/firmware/FirmwareOptions.h"
#include "host/process/HexBuild.h"
#include "ui/app/PathAsker.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QThread;

namespace led::ui {

class BuildChoices;
class Drawing;
class LedApplication;
class TypedNumbers;

class FirmwareDialog : public QDialog {
    Q_OBJECT

public:
    // All three outlive the dialog; errors of a save go to application's error
    // box. parent is the main window, whose BuildChoices the dialog shows.
    FirmwareDialog(const Drawing& drawing, const TypedNumbers& numbers, LedApplication& application,
                   QWidget* parent);
    ~FirmwareDialog() override;

    // Replaces the file dialog (for tests) and returns the asker used so far.
    PathAsker setPathAsker(PathAsker asker);

    // The program as the options and the drawing make it; empty when refused.
    QString programText() const;

    // Shows the dialog in front on the display program for the board chosen,
    // with the focus on Прошить… once its .hex is ready: what the grid's
    // Прошить плату… opens.
    void openOnDisplayProgram();

signals:
    // A .hex build ended, built or not.
    void hexBuildEnded();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool displayChosen() const;
    led::FirmwareOptions options() const; // for the targets other than the display program
    led::DisplayChoices displayChoices() const;
    void onBoardChosen(int index);
    void onClockChosen(int index);
    // Sets the rows of the BuildChoices to them, then refreshes.
    void showBuildChoices();
    void refresh();
    void refreshFirmwareProgram();
    void refreshDisplayProgram();
    // What would spoil the display program's picture at the typed speed, one a line.
    QString displayProgramWarnings(const led::DisplaySettings& settings) const;
    void showTheTargetsOptions();
    void startHexBuild();
    void cancelHexBuild();
    void onHexBuilt();
    void saveProgram();
    void saveHex();
    void openFlashDialog();
    // bytesFor makes the file's bytes for the path chosen.
    void save(const QString& caption, const QString& suggestedName, const QString& filters,
              const std::function<std::string(const QString& path)>& bytesFor);

    const Drawing& drawing_;
    const TypedNumbers& numbers_;
    LedApplication& application_;
    BuildChoices& choices_;
    QComboBox* target_;
    QComboBox* board_;
    QComboBox* clock_;
    QComboBox* start_;
    QCheckBox* closeLastColumn_;
    QPlainTextEdit* program_;
    QPlainTextEdit* wiring_; // in place of program_ for the display program
    QLabel* warnings_;
    QPushButton* saveProgram_;
    QPushButton* buildHex_;
    QPushButton* cancelBuild_;
    QPushButton* saveHex_;
    QPushButton* flash_; // opens the flashing window for hex_
    QLabel* hexStatus_;
    QPlainTextEdit* compilerMessages_;
    QComboBox* displayMode_;
    QDoubleSpinBox* sensorAngle_;
    QComboBox* direction_;
    QFormLayout* form_; // the options, a row each
    std::string text_;                // the program shown; empty when refused
    std::optional<std::string> hex_;  // of text_: built, or for the display program made at once
    std::optional<led::DisplaySettings> displaySettings_; // those text_ was written with, for the display program
    QThread* build_ = nullptr;        // the build running, if any
    std::shared_ptr<led::HexBuild> buildResult_;
    std::shared_ptr<std::atomic<bool>> buildCancel_; // set to end the build running
    std::string builtText_; // the program the build running or last ended was given
    PathAsker askForPath_;
};

} // namespace led::ui
