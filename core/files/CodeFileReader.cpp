#include "core/files/CodeFileReader.h"

#include "core/files/CodeFileLines.h"
#include "core/FileLineError.h"
#include "core/pattern/PinMap.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace led {

namespace {

using codefile::kCellPrefix;
using codefile::kClosingBlock;
using codefile::kDelayPrefix;
using codefile::kDelaySuffix;
using codefile::kLitSuffix;
using codefile::kPortsOff;

// Some editors start a UTF-8 file with this byte-order mark; it is skipped,
// as the pattern reader skips it.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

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
                 SentenceKey::CodeLastLineUnended);
        }
        advance();
    }

    bool atEnd() const { return !current_; }
    std::string_view peek() const { return current_.value_or(std::string_view()); }
    std::size_t nextLineNumber() const { return taken_ + 1; }

    // The next line; at the end, fails for endReason (with its figures),
    // which says what should have followed.
    std::string_view take(SentenceKey endReason, std::vector<std::string> endFigures = {})
    {
        if (atEnd()) fail(nextLineNumber(), endReason, std::move(endFigures));
        const std::string_view line = *current_;
        ++taken_;
        advance();
        return line;
    }

    void expect(std::string_view expectedLine)
    {
        const std::string line(expectedLine);
        if (take(SentenceKey::CodeEndsBeforeLine, {line}) != expectedLine) {
            failLast(SentenceKey::CodeExpectedLine, {line});
        }
    }

    [[noreturn]] void failLast(SentenceKey reason, std::vector<std::string> figures = {}) const
    {
        fail(taken_, reason, std::move(figures));
    }

    [[noreturn]] void fail(std::size_t lineNumber, SentenceKey reason, std::vector<std::string> figures = {}) const
    {
        throw FileLineError(SentenceKey::CodeFileLine, {sourceName_, lineNumber}, reason, std::move(figures));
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

// The delays the writer writes: a whole number of microseconds in a signed
// 64-bit integer (columnDelayMicroseconds), below 1E15 as plain digits and
// from there on in formatNumber's scientific form with 15 significant
// digits, whose separator is the user's: "." or "," as a code file is shared.
constexpr std::size_t kLongestPlainDigits = 15;      // 999999999999999, the last below 1E15
constexpr std::size_t kLongestFractionDigits = 14;   // after the first of 15 significant digits
constexpr std::string_view kScientificExponents[] = {"15", "16", "17", "18"};
constexpr std::string_view kLargestMantissaAtE18 = "922337203685478"; // 2^63 = 9.22337203685478E18, rounded

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), isDigit); }

// Digits without a leading zero (only "0" itself starts with one).
bool isPlainDelay(std::string_view digits)
{
    if (digits.empty() || digits.size() > kLongestPlainDigits || !allDigits(digits)) return false;
    return digits == "0" || digits.front() != '0';
}

// d[.ddd]Exx as formatNumber writes it: no trailing zero after the
// separator, an exponent that only a delay from 1E15 to 2^63 gives.
bool isScientificDelay(std::string_view text)
{
    const std::size_t exponentAt = text.find('E');
    if (exponentAt == std::string_view::npos) return false;
    const std::string_view exponent = text.substr(exponentAt + 1);
    std::string_view mantissa = text.substr(0, exponentAt);
    if (std::find(std::begin(kScientificExponents), std::end(kScientificExponents), exponent) ==
        std::end(kScientificExponents)) {
        return false;
    }
    if (mantissa.empty() || mantissa.front() < '1' || mantissa.front() > '9') return false;
    std::string significant(1, mantissa.front());
    if (mantissa.size() > 1) {
        const std::string_view fraction = mantissa.substr(2);
        if ((mantissa[1] != '.' && mantissa[1] != ',') || fraction.empty() ||
            fraction.size() > kLongestFractionDigits || !allDigits(fraction) || fraction.back() == '0') {
            return false;
        }
        significant += fraction;
    }
    if (exponent != kScientificExponents[std::size(kScientificExponents) - 1]) return true;
    significant.resize(kLargestMantissaAtE18.size(), '0');
    return significant <= kLargestMantissaAtE18;
}

bool isWrittenDelay(std::string_view text)
{
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    if (negative && text == "0") return false; // a zero is written without a sign
    return isPlainDelay(text) || isScientificDelay(text);
}

// Reads one column closing and checks its delay against the earlier ones.
void readColumnClosing(LineReader& reader, std::optional<std::string>& delay)
{
    const std::string_view line = reader.take(SentenceKey::CodeEndsBeforeColumnClosing);
    if (!line.starts_with(kDelayPrefix) || !line.ends_with(kDelaySuffix) ||
        line.size() == kDelayPrefix.size() + kDelaySuffix.size()) {
        reader.failLast(SentenceKey::CodeExpectedColumnClosing);
    }
    const std::string_view value = line.substr(kDelayPrefix.size(), line.size() - kDelayPrefix.size() - kDelaySuffix.size());
    if (!isWrittenDelay(value)) {
        reader.failLast(SentenceKey::CodeExpectedWholeDelay);
    }
    if (delay && *delay != value) reader.failLast(SentenceKey::CodeDelayDiffers, {*delay});
    delay = std::string(value);
    for (std::string_view tail : kPortsOff) reader.expect(tail);
}

} // namespace

LedPattern readCodeFilePattern(std::string_view text, const std::string& sourceName)
{
    if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
    LineReader reader(text, sourceName);
    LedPattern pattern;
    int closedColumns = 0;
    int lastCell = 0;
    std::optional<std::string> delay;
    while (reader.peek() != kClosingBlock[0]) {
        if (reader.atEnd()) reader.fail(reader.nextLineNumber(), SentenceKey::CodeEndsBeforeClosingBlock);
        const std::optional<int> k = cellNumberOf(reader.peek());
        if (!k) {
            if (reader.peek().starts_with(kCellPrefix)) {
                reader.take(SentenceKey::CodeEndsBeforeCell);
                reader.failLast(SentenceKey::CodeExpectedCellNumber, {std::to_string(kCellCount)});
            }
            readColumnClosing(reader, delay);
            ++closedColumns;
            continue;
        }
        reader.take(SentenceKey::CodeEndsBeforeCell);
        if (*k <= lastCell) {
            reader.failLast(SentenceKey::CodeCellOutOfOrder, {std::to_string(*k), std::to_string(lastCell)});
        }
        if (columnOfCell(*k) != closedColumns) {
            reader.failLast(SentenceKey::CodeCellInLaterColumn,
                            {std::to_string(*k), std::to_string(columnOfCell(*k) + 1), std::to_string(closedColumns)});
        }
        reader.expect(std::string(portBitOfRow(rowOfCell(*k))) + std::string(kLitSuffix));
        pattern.setLit(*k, true);
        lastCell = *k;
    }
    // Every column up to the one of the last lit cell is closed, that one
    // only when the last lit cell is its bottom cell.
    const int expectedClosings = lastCell == 0 ? 0 : columnOfCell(lastCell) + (isLastCellOfColumn(lastCell) ? 1 : 0);
    if (closedColumns != expectedClosings) {
        reader.fail(reader.nextLineNumber(), SentenceKey::CodeClosingsMiscounted,
                    {std::to_string(closedColumns), std::to_string(expectedClosings)});
    }
    for (std::string_view line : kClosingBlock) reader.expect(line);
    if (!reader.atEnd()) reader.fail(reader.nextLineNumber(), SentenceKey::CodeLineAfterClosingBlock);
    return pattern;
}

} // namespace led
