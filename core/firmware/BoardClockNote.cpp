/*
 * Builds the note from two catalogue lookups: the clock is first put into a megahertz phrase,
 * which then fills the board sentence beside the board's name.
 */
#include "core/firmware/BoardClockNote.h"

#include "core/display/FigureText.h"
#include "core/sentences/Catalogue.h"

namespace led {

namespace {

constexpr double kHzPerMHz = 1e6;
// Enough for any clock in hertz, trailing zeros dropped: "16", "3,6864".
constexpr int kMegahertzDecimals = 6;

} // namespace

std::string boardClockNote(const BoardChoice& board, Language language)
{
    // A bare chip's clockHz is 0, so going on would state a clock of 0 MHz.
    if (isBareChip(board)) return {};
    const DecimalSeparator separator(language == Language::Russian ? "," : ".");
    const std::string clock = sentence(SentenceKey::UnitMegahertz, language,
                                       {figureText(board.clockHz / kHzPerMHz, kMegahertzDecimals, separator)});
    return sentence(SentenceKey::BoardClockFixed, language,
                    {language == Language::Russian ? board.russian : board.english, clock});
}

} // namespace led
