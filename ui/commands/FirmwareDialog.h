#pragma once
// The window that writes the drawing as a firmware program for the chip: its
// options (target, chip, clock, start of each pass, closing of the last
// column), a preview of the program text with the display's warnings, and
// the .hex built by the AVR toolchain in the background, with the compiler's
// messages. Both files are saved whole through writeWholeFile, their paths
// asked as every command asks them (PathAsker), and a save made in place
// shows its note. It follows the drawing and the typed numbers while open.

#include "core/firmware/FirmwareOptions.h"
#include "firmware/HexBuild.h"
#include "ui/app/PathAsker.h"

#include <QDialog>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QThread;

namespace led::ui {

class Drawing;
class LedApplication;
class TypedNumbers;

class FirmwareDialog : public QDialog {
    Q_OBJECT

public:
    // All three outlive the dialog; errors of a save go to application's error box.
    FirmwareDialog(const Drawing& drawing, const TypedNumbers& numbers, LedApplication& application,
                   QWidget* parent);
    ~FirmwareDialog() override;

    // Replaces the file dialog (for tests) and returns the asker used so far.
    PathAsker setPathAsker(PathAsker asker);

    // The program as the options and the drawing make it; empty when refused.
    QString programText() const;

signals:
    // A .hex build ended, built or not.
    void hexBuildEnded();

protected:
    void showEvent(QShowEvent* event) override;

private:
    led::FirmwareOptions options() const;
    void refresh();
    void startHexBuild();
    void onHexBuilt();
    void saveProgram();
    void saveHex();
    void save(const QString& caption, const QString& suggestedName, const QString& filters,
              const std::string& bytes);

    const Drawing& drawing_;
    const TypedNumbers& numbers_;
    LedApplication& application_;
    QComboBox* target_;
    QComboBox* chip_;
    QComboBox* clock_;
    QComboBox* start_;
    QCheckBox* closeLastColumn_;
    QPlainTextEdit* program_;
    QLabel* warnings_;
    QPushButton* saveProgram_;
    QPushButton* buildHex_;
    QPushButton* saveHex_;
    QLabel* hexStatus_;
    QPlainTextEdit* compilerMessages_;
    std::string text_;                // the program shown; empty when refused
    std::optional<std::string> hex_;  // built from text_ with the current options
    QThread* build_ = nullptr;        // the build running, if any
    std::shared_ptr<led::HexBuild> buildResult_;
    std::string builtText_; // the program the build running or last ended was given
    PathAsker askForPath_;
};

} // namespace led::ui
