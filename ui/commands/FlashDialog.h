#pragma once
// The window that writes a .hex into a board through avrdude: a programmer
// from the short list offered for the .hex's chip, the serial port for the
// Arduino bootloader (listed from what is plugged in each time the list
// opens, or typed), avrdude run in the background with its progress as a bar,
// Отмена that ends the run, avrdude's own messages on request, and the
// sentence that tells how the run ended and what to do about a failure.

#include "core/firmware/Boards.h"
#include "core/firmware/FirmwareOptions.h"

#include <QDialog>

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

namespace led {
struct FlashRun;
}

namespace led::ui {

class FlashDialog : public QDialog {
    Q_OBJECT

public:
    // hex is the whole .hex file for board's chip.
    FlashDialog(std::string hex, const led::BoardChoice& board, QWidget* parent);
    // hex is the whole .hex file for chip.
    FlashDialog(std::string hex, const led::ChipChoice& chip, QWidget* parent);
    ~FlashDialog() override;

signals:
    // A run of avrdude ended, whatever its outcome.
    void flashEnded();

private:
    void onProgrammerChanged();
    void onFlashClicked();
    void onCancelClicked();
    void onProgress(int percent);
    void onFlashFinished();
    void refillPorts();

    std::string hex_;
    const led::ChipChoice& chip_;
    QComboBox* programmer_;
    QComboBox* port_;
    QLabel* portLabel_;
    QPushButton* flash_;
    QPushButton* cancel_;
    QProgressBar* progress_;
    QLabel* outcome_;
    QPushButton* showMessages_;
    QPlainTextEdit* messages_;
    QThread* run_ = nullptr; // the run of avrdude, if any
    std::shared_ptr<led::FlashRun> runResult_;
    std::shared_ptr<std::atomic<bool>> runCancel_; // set to end the run
    std::unique_ptr<QTemporaryDir> hexFolder_;     // holds the .hex avrdude reads during a run
    std::string runPort_;                          // the port the run was given, for its sentence
};

} // namespace led::ui
