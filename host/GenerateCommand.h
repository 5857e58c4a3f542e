#pragma once
// The program's one command: from the typed speed and radius it works out the
// rotation timing, shows the point period and point count, and writes the
// code file for the ticked cells.

#include "host/files/CodeFileOutput.h"
#include "core/numbers/DecimalSeparator.h"

#include <filesystem>
#include <string>

namespace led {

// What the command needs of a front end.
class MainWindowView {
public:
    virtual ~MainWindowView() = default;
    virtual std::string readSpeedText() = 0;  // revolutions per minute, as typed
    virtual std::string readRadiusText() = 0; // mm to the middle LED, as typed
    virtual void showPointPeriod(const std::string& text) = 0;
    virtual void showPointCount(const std::string& text) = 0;
    virtual bool isCellLit(int k) = 0; // k = 1 ... 280
};

class GenerateCommand {
public:
    explicit GenerateCommand(DecimalSeparator separator,
                             std::filesystem::path codeFilePath = kCodeFileName);

    // In this order: reads both texts and computes the timing; shows the point
    // period, then the point count; reads the 280 cells and writes the file.
    // Stops at the first failure with its error (see computeTiming and
    // writeCodeFile): a failing timing changes nothing, a failing file stage
    // comes after both results are shown.
    void run(MainWindowView& view) const;

    // The bytes run would write to the code file, from the same texts and
    // cells of view, with the same errors in the same order; nothing is shown
    // and no file is written.
    std::string codeText(MainWindowView& view) const;

private:
    DecimalSeparator separator_;
    std::filesystem::path codeFilePath_;
};

} // namespace led
