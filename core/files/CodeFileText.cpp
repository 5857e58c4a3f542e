#include "core/files/CodeFileText.h"

#include "core/files/CodeFileLines.h"
#include "core/Errors.h"
#include "core/numbers/NumberText.h"
#include "core/pattern/PinMap.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <optional>

namespace led {

namespace {

// -2^63 and 2^63 as doubles: the values a signed 64-bit integer can hold
// after truncation lie in [-2^63, 2^63).
constexpr double kInt64Low = -9223372036854775808.0;
constexpr double kInt64High = 9223372036854775808.0;

// A text of whole lines: each piece list joined and ended with CR LF.
std::string linesOf(std::initializer_list<std::initializer_list<std::string_view>> lines)
{
    std::string text;
    for (const auto& pieces : lines) {
        for (std::string_view piece : pieces) text += piece;
        text += codefile::kLineEnd;
    }
    return text;
}

// The two lines of every lit cell, "//k" and "<port bit>=1;", made once:
// with many cells lit they are most of the file, and copying them whole
// keeps the command close to the cost of the write itself.
const std::string& litCellLines(int k)
{
    static const auto texts = [] {
        std::array<std::string, kCellCount + 1> lines;
        for (int cell = 1; cell <= kCellCount; ++cell) {
            lines[static_cast<std::size_t>(cell)] = linesOf({
                {codefile::kCellPrefix, std::to_string(cell)},
                {portBitOfRow(rowOfCell(cell)), codefile::kLitSuffix},
            });
        }
        return lines;
    }();
    return texts[static_cast<std::size_t>(k)];
}

std::string columnClosingLines(std::string_view delay)
{
    std::string text = linesOf({{codefile::kDelayPrefix, delay, codefile::kDelaySuffix}});
    for (std::string_view line : codefile::kPortsOff) text += linesOf({{line}});
    return text;
}

std::string closingBlockLines()
{
    std::string text;
    for (std::string_view line : codefile::kClosingBlock) text += linesOf({{line}});
    return text;
}

} // namespace

std::int64_t columnDelayMicroseconds(double pointPeriod)
{
    if (!(pointPeriod >= kInt64Low && pointPeriod < kInt64High)) throw EInvalidOp();
    return static_cast<std::int64_t>(std::trunc(pointPeriod));
}

std::string columnDelay(double pointPeriod, const DecimalSeparator& separator)
{
    return formatNumber(static_cast<Extended>(columnDelayMicroseconds(pointPeriod)), separator);
}

void produceCodeFile(const LedPattern& pattern, double pointPeriod, const DecimalSeparator& separator,
                     const CodeBytesSink& write)
{
    const int last = lastLitCell(pattern);
    std::optional<std::string> columnClosing; // the same for every column; made when first due
    for (int k = 1; k <= last; ++k) {
        if (pattern.isLit(k)) write(litCellLines(k));
        if (isLastCellOfColumn(k)) {
            if (!columnClosing) columnClosing = columnClosingLines(columnDelay(pointPeriod, separator));
            write(*columnClosing);
        }
    }
    static const std::string closingBlock = closingBlockLines();
    write(closingBlock);
}

std::string codeFileText(const LedPattern& pattern, double pointPeriod, const DecimalSeparator& separator)
{
    std::string text;
    produceCodeFile(pattern, pointPeriod, separator, [&text](std::string_view bytes) { text += bytes; });
    return text;
}

} // namespace led
