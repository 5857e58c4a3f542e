#include "core/files/CodeFileReader.h"

#include "core/files/CodeFileLines.h"
#include "core/Errors.h"
#include "core/pattern/PinMap.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace led {

namespace {

using codefile::kCellPrefix;
using codefile::kClosingBlock;
using codefile::kDelayPrefix;
using codefile::kDelaySuffix;
using codefile::kLitSuffix;
using codefile::kPortsOff;

// The code file's lines, checked one after the other. They are taken from
// the text as they are needed, with no list of them, so that the memory used
// stays the same whatever the text holds.
class LineReader {
public:
    LineReader(std::string_view text, std::string sourceName) : rest_(text), sourceName_(std::move(sourceName))
    {
        // Checked first, as a file cut short is the likeliest reason for any
        // later line to be wrong.
        if (!text.empty() && !text.ends_with('\n')) {
            fail(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1,
                 "the last line has no line end");
        }
        advance();
    }

    bool atEnd() const { return !current_; }
    std::string_view peek() const { return current_.value_or(std::string_view()); }
    std::size_t nextLineNumber() const { return taken_ + 1; }

    std::string_view take(std::string_view expectedWhat)
    {
        if (atEnd()) fail(nextLineNumber(), "the file ends where " + std::string(expectedWhat) + " should follow");
        const std::string_view line = *current_;
        ++taken_;
        advance();
        return line;
    }

    void expect(std::string_view expectedLine)
    {
        const std::string quoted = "\"" + std::string(expectedLine) + "\"";
        if (take(quoted) != expectedLine) failLast("expected " + quoted);
    }

    [[noreturn]] void failLast(const std::string& what) const { fail(taken_, what); }

    [[noreturn]] void fail(std::size_t lineNumber, const std::string& what) const
    {
        throw Exception(sourceName_ + ", line " + std::to_string(lineNumber) + ": " + what +
                        " (not a code file of this program)");
    }

private:
    // Moves the line after the current one (every line ends in LF, as checked
    // at the start) into current_.
    void advance()
    {
        if (rest_.empty()) {
            current_.reset();
            return;
        }
        const std::size_t end = rest_.find('\n');
        std::string_view line = rest_.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        current_ = line;
        rest_.remove_prefix(end + 1);
    }

    std::string_view rest_;
    std::string sourceName_;
    std::optional<std::string_view> current_; // the next line to take; none at the end
    std::size_t taken_ = 0;
};

// The cell number of a "//k" line, if line is one.
std::optional<int> cellNumberOf(std::string_view line)
{
    if (!line.starts_with(kCellPrefix) || line.size() == kCellPrefix.size()) return std::nullopt;
    line.remove_prefix(kCellPrefix.size());
    if (line.front() == '0') return std::nullopt; // written without leading zeros
    int k = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), k);
    if (error != std::errc() || end != line.data() + line.size() || k < 1 || k > kCellCount) return std::nullopt;
    return k;
}

// Reads one column closing and checks its delay against the earlier ones.
void readColumnClosing(LineReader& reader, std::optional<std::string>& delay)
{
    const std::string_view line = reader.take("a column closing");
    if (!line.starts_with(kDelayPrefix) || !line.ends_with(kDelaySuffix) ||
        line.size() == kDelayPrefix.size() + kDelaySuffix.size()) {
        reader.failLast("expected a column closing \"delay_us(...);\"");
    }
    const std::string value(line.substr(kDelayPrefix.size(), line.size() - kDelayPrefix.size() - kDelaySuffix.size()));
    if (delay && *delay != value) reader.failLast("the delay differs from the earlier columns' " + *delay);
    delay = value;
    for (std::string_view tail : kPortsOff) reader.expect(tail);
}

} // namespace

LedPattern readCodeFilePattern(std::string_view text, const std::string& sourceName)
{
    LineReader reader(text, sourceName);
    LedPattern pattern;
    int closedColumns = 0;
    int lastCell = 0;
    std::optional<std::string> delay;
    while (reader.peek() != kClosingBlock[0]) {
        if (reader.atEnd()) reader.fail(reader.nextLineNumber(), "the file ends before the closing block \"//end\"");
        const std::optional<int> k = cellNumberOf(reader.peek());
        if (!k) {
            if (reader.peek().starts_with(kCellPrefix)) {
                reader.take("a cell");
                reader.failLast("expected a cell number from 1 to " + std::to_string(kCellCount) + " after \"//\"");
            }
            readColumnClosing(reader, delay);
            ++closedColumns;
            continue;
        }
        reader.take("a cell");
        if (*k <= lastCell) reader.failLast("cell " + std::to_string(*k) + " comes after cell " + std::to_string(lastCell));
        if (columnOfCell(*k) != closedColumns) {
            reader.failLast("cell " + std::to_string(*k) + " lies in column " + std::to_string(columnOfCell(*k) + 1) +
                            " but " + std::to_string(closedColumns) + " columns were closed before it");
        }
        reader.expect(std::string(portBitOfRow(rowOfCell(*k))) + std::string(kLitSuffix));
        pattern.setLit(*k, true);
        lastCell = *k;
    }
    // Every column up to the one of the last lit cell is closed, that one
    // only when the last lit cell is its bottom cell.
    const int expectedClosings = lastCell == 0 ? 0 : columnOfCell(lastCell) + (isLastCellOfColumn(lastCell) ? 1 : 0);
    if (closedColumns != expectedClosings) {
        reader.fail(reader.nextLineNumber(), std::to_string(closedColumns) + " column closings come before \"//end\" where " +
                                                 std::to_string(expectedClosings) + " belong");
    }
    for (std::string_view line : kClosingBlock) reader.expect(line);
    if (!reader.atEnd()) reader.fail(reader.nextLineNumber(), "a line after the closing block");
    return pattern;
}

} // namespace led
