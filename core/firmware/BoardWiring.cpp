#include "core/firmware/BoardWiring.h"

#include "core/firmware/LedPins.h"
#include "core/sentences/Catalogue.h"

#include <array>
#include <cstddef>

namespace led {

namespace {

// Power pins of the 28-pin DIP package, the same on the ATmega8, 88, 168 and
// 328P (their data sheets' "Pin Configurations").
constexpr int kVccPin = 7;
constexpr int kAvccPin = 20;
constexpr int kGroundPin = 8;
constexpr int kAnalogGroundPin = 22;

// A red LED (about 2 V) at 5 V draws about 14 mA through it, within the
// 20 mA the data sheets rate a pin for; at 3.3 V it draws less.
constexpr int kResistorOhms = 220;

// The rows that the grid's edges and the radius fall on; the row at the
// radius is the middle one (the timing is worked out for its circle).
constexpr std::size_t kTopRow = 0;
constexpr std::size_t kMiddleRow = 3;
constexpr std::size_t kBottomRow = kLedPins.size() - 1;

std::string portBit(const LedPin& pin) { return std::string("P") + pin.port + std::to_string(pin.bit); }

// D12 (PB4) on a board; pin 18 (PB4) on a bare chip.
std::string pinText(const BoardChoice& board, const LedPin& pin, Language language)
{
    if (isBareChip(board))
        return sentence(SentenceKey::WiringChipPin, language, {std::to_string(pin.dipPin), portBit(pin)});
    return std::string(pin.arduinoPin) + " (" + portBit(pin) + ")";
}

SentenceKey rowKey(std::size_t row)
{
    switch (row) {
    case kTopRow: return SentenceKey::WiringRowTop;
    case kMiddleRow: return SentenceKey::WiringRowMiddle;
    case kBottomRow: return SentenceKey::WiringRowBottom;
    default: return SentenceKey::WiringRow;
    }
}

} // namespace

std::vector<std::string> boardWiring(const BoardChoice& board, DisplayMode mode, Language language)
{
    const bool bare = isBareChip(board);
    std::vector<std::string> lines;
    if (bare) {
        lines.push_back(sentence(SentenceKey::WiringChipHeading, language, {chipOf(board).name}));
        lines.push_back(sentence(SentenceKey::WiringChipPower, language,
                                 {std::to_string(kVccPin), std::to_string(kAvccPin), std::to_string(kGroundPin),
                                  std::to_string(kAnalogGroundPin)}));
    } else {
        lines.push_back(sentence(SentenceKey::WiringBoardHeading, language,
                                 {language == Language::Russian ? board.russian : board.english}));
    }
    const std::string sensorPin = pinText(board, kIndexPin, language);
    lines.push_back(mode == DisplayMode::Measured ? sentence(SentenceKey::WiringSensor, language, {sensorPin})
                                                  : sentence(SentenceKey::WiringNoSensor, language, {sensorPin}));
    lines.push_back(sentence(SentenceKey::WiringLeds, language, {std::to_string(kResistorOhms)}));
    for (std::size_t row = 0; row < kLedPins.size(); ++row) {
        lines.push_back(
            sentence(rowKey(row), language, {std::to_string(row + 1), pinText(board, kLedPins[row], language)}));
    }
    return lines;
}

} // namespace led
