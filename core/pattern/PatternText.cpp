/*
 * Reads and writes a pattern as lines of characters. parsePatternText takes lines from LineCursor
 * one at a time, passes over the ignored ones and hands each remaining line to readRow, which
 * decodes it character by character and sets that row's cells. The first fault ends the reading
 * with a FileLineError, so a caller gets a whole pattern or none.
 */
#include "core/pattern/PatternText.h"

#include "core/Utf8Characters.h"
#include "core/FileLineError.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace led {

namespace {

// Some editors start a UTF-8 file with this byte-order mark.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

struct SourceLine {
    int number = 0; // 1-based, as an editor shows it
    std::string_view text;
};

// Hands out the lines of a text one after the other, without a list of them,
// so that the memory used stays the same whatever the text holds.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : rest_(text) {}

    // The next line without its LF or CR LF; false after the last one.
    bool next(SourceLine& line)
    {
        // A line feed at the very end of the text leaves nothing behind it, so no empty line
        // follows the last one.
        if (rest_.empty()) return false;
        const std::size_t end = rest_.find('\n');
        // Without a further line feed end is npos, and substr then takes all that is left.
        line.text = rest_.substr(0, end);
        if (line.text.ends_with('\r')) line.text.remove_suffix(1);
        line.number = ++number_;
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        return true;
    }

    int linesHandedOut() const { return number_; }

private:
    // A view into the caller's text, which must outlive the cursor and the lines it hands out.
    std::string_view rest_;
    int number_ = 0;
};

bool isIgnored(std::string_view line)
{
    // The sign counts only as the very first character; with a space before it the line is read as
    // a row.
    if (line.starts_with(kCommentChar)) return true;
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

FileLineError lineError(const std::string& sourceName, int line, SentenceKey reason, std::vector<std::string> figures)
{
    return FileLineError(SentenceKey::PatternFileLine, {sourceName, static_cast<std::size_t>(line)}, reason,
                         std::move(figures));
}

FileLineError cellError(const std::string& sourceName, int line, int column, SentenceKey reason,
                        std::vector<std::string> figures)
{
    return FileLineError(SentenceKey::PatternFileCell,
                         {sourceName, static_cast<std::size_t>(line), static_cast<std::size_t>(column)}, reason,
                         std::move(figures));
}

void readRow(const SourceLine& line, int row, LedPattern& pattern, const std::string& sourceName)
{
    int column = 0;
    for (std::string_view rest = line.text; !rest.empty();) {
        const Utf8Character character = firstUtf8Character(rest);
        rest.remove_prefix(character.bytes.size());
        ++column;
        if (isMalformed(character)) {
            throw cellError(sourceName, line.number, column, SentenceKey::PatternMalformedByte,
                            {readableCharacter(character)});
        }
        const char32_t c = character.codePoint;
        if (c != kLitCellChar && c != kDarkCellChar) {
            throw cellError(sourceName, line.number, column, SentenceKey::PatternWrongCharacter,
                            {std::string(character.bytes)});
        }
        // Characters past column 40 are still checked and counted, so that the width error can
        // give the row's real length. Storing one could fail first: the 41st character of the top
        // row would be cell 281.
        if (column <= kColumnCount) pattern.setLit(cellAt(column - 1, row), c == kLitCellChar);
    }
    if (column != kColumnCount) {
        // The column where the row should end, or where its excess starts.
        const int firstWrongColumn = std::min(column, kColumnCount) + 1;
        // A row of 38 characters is reported at column 39, one of 45 at column 41.
        throw cellError(sourceName, line.number, firstWrongColumn, SentenceKey::PatternRowWidth,
                        {std::to_string(column), std::to_string(kColumnCount)});
    }
}

} // namespace

LedPattern parsePatternText(std::string_view text, const std::string& sourceName)
{
    // Left in place, the mark would keep a comment on the first line from being recognised.
    if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
    LineCursor lines(text);
    LedPattern pattern;
    int row = 0;
    SourceLine line;
    while (lines.next(line)) {
        if (isIgnored(line.text)) continue;
        // Checked before the row is read, as row index 7 would give cell numbers belonging to the
        // next column.
        if (row == kRowCount) {
            throw lineError(sourceName, line.number, SentenceKey::PatternRowTooMany, {std::to_string(kRowCount)});
        }
        readRow(line, row++, pattern, sourceName);
    }
    if (row < kRowCount) {
        throw lineError(sourceName, lines.linesHandedOut() + 1, SentenceKey::PatternTooFewRows,
                        {std::to_string(row), std::to_string(kRowCount)});
    }
    return pattern;
}

std::string patternText(const LedPattern& pattern)
{
    std::string text;
    for (int row = 0; row < kRowCount; ++row) {
        for (int column = 0; column < kColumnCount; ++column) {
            text += pattern.isLit(cellAt(column, row)) ? kLitCellChar : kDarkCellChar;
        }
        text += '\n';
    }
    return text;
}

} // namespace led
