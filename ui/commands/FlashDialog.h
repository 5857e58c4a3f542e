#pragma once
// The window that writes a .hex into a board through avrdude: a programmer
// from the short list offered for the board's chip (the board's own
// bootloader chosen at first), the serial port for the Arduino bootloader
// (listed from what is plugged in each time the list opens, or typed; the
// one last used is kept for the rest of the program's run; with none
// plugged in, what to do), avrdude run in the background with its phases
// and progress on a bar (the seconds left while the bootloader is awaited),
// Отмена that ends the run, avrdude's own messages on request, and the
// sentence that tells how the run ended (what a cancel left in the chip) and
// what to do about a failure.

#include "core/firmware/Boards.h"
#include "core/firmware/FirmwareOptions.h"
#include "core/flashing/AvrdudeCommand.h"
#include "core/flashing/AvrdudeOutput.h"

#include <QDialog>
#include <QElapsedTimer>

#include <atomic>
#include <memory>
#include <string>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTemporaryDir;
class QThread;
class QTimer;

namespace led {
struct FlashRun;
}

namespace led::ui {

class FlashDialog : public QDialog {
    Q_OBJECT

public:
    // hex is the whole .hex file for board's chip (a bare chip's board is
    // bareBoardOf(chip)).
    FlashDialog(std::string hex, const led::BoardChoice& board, QWidget* parent);
    ~FlashDialog() override;

signals:
    // A run of avrdude ended, whatever its outcome.
    void flashEnded();

private:
    void onProgrammerChanged();
    void onFlashClicked();
    void onCancelClicked();
    void onProgress(const led::FlashProgress& progress);
    void onCountdownTick();
    void onPortWatchTick();
    void onFlashFinished();
    void refillPorts();
    // Shows progress_ on the bar with the name of its phase.
    void showProgress();
    const led::Programmer* chosenProgrammer() const;

    std::string hex_;
    const led::ChipChoice chip_; // board's; a copy, as a made-up board's chip is in no table
    QComboBox* programmer_;
    QComboBox* port_;
    QLabel* portLabel_;
    QLabel* noPort_; // what to do when no serial port is plugged in
    QPushButton* flash_;
    QPushButton* cancel_;
    QProgressBar* progress_;
    QLabel* outcome_;
    QPushButton* showMessages_;
    QPlainTextEdit* messages_;
    QTimer* countdown_; // redraws the seconds left while the bootloader is awaited
    QTimer* portWatch_; // lists the ports again while none is plugged in
    QThread* run_ = nullptr; // the run of avrdude, if any
    std::shared_ptr<led::FlashRun> runResult_;
    std::shared_ptr<std::atomic<bool>> runCancel_; // set to end the run
    std::unique_ptr<QTemporaryDir> hexFolder_;     // holds the .hex avrdude reads during a run
    led::FlashRequest runRequest_;                 // the run's, for its phases and its sentence
    led::FlashProgress progressShown_;
    QElapsedTimer runClock_; // since avrdude was started
};

} // namespace led::ui
