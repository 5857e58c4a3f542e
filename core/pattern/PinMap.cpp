#include "core/pattern/PinMap.h"

#include "core/pattern/LedPattern.h"

#include <array>
#include <stdexcept>
#include <string>

namespace led {

namespace {

// The display's wiring, top LED first: five bits of port B, then two of port D.
constexpr std::array<std::string_view, kRowCount> kPortBits = {
    "PORTB.4", "PORTB.3", "PORTB.2", "PORTB.1", "PORTB.0", "PORTD.7", "PORTD.6",
};

} // namespace

std::string_view portBitOfRow(int row)
{
    if (row < 0 || row >= kRowCount) throw std::out_of_range("no LED row " + std::to_string(row));
    return kPortBits[static_cast<std::size_t>(row)];
}

} // namespace led
