#pragma once
// The command line's stand-in for the main window: the speed and radius
// texts come from the options, the cells from the pattern file, and the two
// results are printed one per line, the point period first, as soon as the
// command shows them (so, as in the window, a failure writing the code file
// comes after both are out).

#include "host/GenerateCommand.h"
#include "core/pattern/LedPattern.h"

#include <iosfwd>
#include <string>

namespace led::cli {

class CommandLineView : public MainWindowView {
public:
    CommandLineView(std::string speedText, std::string radiusText, LedPattern pattern, std::ostream& results);

    std::string readSpeedText() override;
    std::string readRadiusText() override;
    void showPointPeriod(const std::string& text) override;
    void showPointCount(const std::string& text) override;
    bool isCellLit(int k) override;

private:
    std::string speedText_;
    std::string radiusText_;
    LedPattern pattern_;
    std::ostream& results_;
};

} // namespace led::cli
