#pragma once
// Which microcontroller port bit drives the LED of each row of the bar.

#include <string_view>

namespace led {

// The port bit of row 0 (top) ... 6 (bottom), such as "PORTB.4".
// Rows outside 0 ... 6 throw std::out_of_range.
std::string_view portBitOfRow(int row);

} // namespace led
