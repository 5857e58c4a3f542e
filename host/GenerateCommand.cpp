/*
 * Turns a front end's texts and ticked cells into a shown timing and a code file, or into that
 * file's text alone. Both methods compute the timing before they read a cell, so a text that fails
 * there stops them before a pattern is built.
 */
#include "host/GenerateCommand.h"

#include "core/pattern/LedPattern.h"
#include "core/numbers/NumberText.h"
#include "core/display/RotationTiming.h"

#include <utility>

namespace led {

namespace {

LedPattern readPattern(MainWindowView& view)
{
    LedPattern pattern;
    // Cells count from 1, so the loop includes kCellCount; starting at 0 would ask the view for a
    // cell outside its range.
    for (int k = 1; k <= kCellCount; ++k) pattern.setLit(k, view.isCellLit(k));
    return pattern;
}

} // namespace

GenerateCommand::GenerateCommand(DecimalSeparator separator, std::filesystem::path codeFilePath)
    : separator_(std::move(separator)), codeFilePath_(std::move(codeFilePath)) {}

void GenerateCommand::run(MainWindowView& view) const
{
    const std::string speedText = view.readSpeedText();
    const std::string radiusText = view.readRadiusText();
    const RotationTiming timing = computeTiming(speedText, radiusText, separator_);
    view.showPointPeriod(formatNumber(timing.pointPeriod, separator_));
    view.showPointCount(formatNumber(timing.pointCount, separator_));
    // The pattern is read in full before writeCodeFile is entered, so an error from the view
    // leaves an existing file untouched.
    writeCodeFile(readPattern(view), timing.pointPeriod, separator_, codeFilePath_);
}

std::string GenerateCommand::codeText(MainWindowView& view) const
{
    const std::string speedText = view.readSpeedText();
    const std::string radiusText = view.readRadiusText();
    const RotationTiming timing = computeTiming(speedText, radiusText, separator_);
    return codeFileText(readPattern(view), timing.pointPeriod, separator_);
}

} // namespace led
