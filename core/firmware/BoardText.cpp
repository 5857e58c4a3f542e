#include "core/firmware/BoardText.h"

#include "core/sentences/Catalogue.h"

#include <cstdint>

namespace led {

namespace {

// Every board's clock is a whole number of megahertz (its crystal or
// resonator), so it is written without a fraction.
constexpr std::uint32_t kHzPerMegahertz = 1'000'000;

} // namespace

std::string boardFixedChoiceText(const BoardChoice& board, Language language)
{
    if (isBareChip(board)) return {};
    const std::string clock =
        sentence(SentenceKey::UnitMegahertz, language, {std::to_string(board.clockHz / kHzPerMegahertz)});
    return sentence(SentenceKey::BoardFixesChipAndClock, language, {chipOf(board).name, clock});
}

} // namespace led
