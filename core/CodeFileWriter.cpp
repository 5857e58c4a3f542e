#include "core/CodeFileWriter.h"

#include "core/CodeFileLines.h"
#include "core/Errors.h"
#include "core/NumberText.h"
#include "core/OutputFile.h"
#include "core/PinMap.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>

namespace led {

namespace {

// -2^63 and 2^63 as doubles: the values a signed 64-bit integer can hold
// after truncation lie in [-2^63, 2^63).
constexpr double kInt64Low = -9223372036854775808.0;
constexpr double kInt64High = 9223372036854775808.0;

// Room for the decimal digits of any cell number (1 ... 280).
constexpr std::size_t kCellNumberBufferSize = 8;

// Lines are handed over in pieces rather than joined first: with every cell
// lit, building a string for each of the ~700 lines cost the command more
// than the file system did.
void writeLitCell(OutputFile& file, int k)
{
    char number[kCellNumberBufferSize];
    const auto end = std::to_chars(std::begin(number), std::end(number), k).ptr;
    file.writeLine({codefile::kCellPrefix, std::string_view(number, static_cast<std::size_t>(end - number))});
    file.writeLine({portBitOfRow(rowOfCell(k)), codefile::kLitSuffix});
}

void writeColumnClosing(OutputFile& file, std::string_view delay)
{
    file.writeLine({codefile::kDelayPrefix, delay, codefile::kDelaySuffix});
    for (std::string_view line : codefile::kPortsOff) file.writeLine(line);
}

void writeClosingBlock(OutputFile& file)
{
    for (std::string_view line : codefile::kClosingBlock) file.writeLine(line);
}

} // namespace

std::string columnDelay(double pointPeriod, const DecimalSeparator& separator)
{
    if (!(pointPeriod >= kInt64Low && pointPeriod < kInt64High)) throw EInvalidOp();
    const auto microseconds = static_cast<std::int64_t>(std::trunc(pointPeriod));
    return formatNumber(static_cast<Extended>(microseconds), separator);
}

void writeCodeFile(const LedPattern& pattern, double pointPeriod, const DecimalSeparator& separator,
                   const std::filesystem::path& path)
{
    OutputFile file(path);
    const int last = lastLitCell(pattern);
    std::optional<std::string> delay; // the same for every column; worked out when first due
    for (int k = 1; k <= last; ++k) {
        if (pattern.isLit(k)) writeLitCell(file, k);
        if (isLastCellOfColumn(k)) {
            if (!delay) delay = columnDelay(pointPeriod, separator);
            writeColumnClosing(file, *delay);
        }
    }
    writeClosingBlock(file);
    file.close();
}

} // namespace led
