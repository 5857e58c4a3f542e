#include "cli/CommandLineView.h"

#include <ostream>
#include <utility>

namespace led::cli {

CommandLineView::CommandLineView(std::string speedText, std::string radiusText, LedPattern pattern,
                                 std::ostream& results)
    : speedText_(std::move(speedText)), radiusText_(std::move(radiusText)), pattern_(pattern), results_(results) {}

std::string CommandLineView::readSpeedText() { return speedText_; }

std::string CommandLineView::readRadiusText() { return radiusText_; }

void CommandLineView::showPointPeriod(const std::string& text) { results_ << text << '\n'; }

// Out before the code file is written, which may go to the same terminal or
// pipe through another descriptor.
void CommandLineView::showPointCount(const std::string& text) { results_ << text << '\n' << std::flush; }

bool CommandLineView::isCellLit(int k) { return pattern_.isLit(k); }

} // namespace led::cli
