#pragma once
// Where each row's LED is wired on the chip: the same port bits as the code
// file's lines (PinMap), with the pin they come out on.

#include <array>
#include <string_view>

namespace led {

struct LedPin {
    char port;                  // 'B' or 'D'
    int bit;                    // 0 ... 7
    int dipPin;                 // on the 28-pin DIP package of the ATmega8, 88, 168 and 328P
    std::string_view arduinoPin; // on an Arduino Uno or Nano
};

// Row 0 (top) ... 6 (bottom).
inline constexpr std::array<LedPin, 7> kLedPins = {{
    {'B', 4, 18, "D12"},
    {'B', 3, 17, "D11"},
    {'B', 2, 16, "D10"},
    {'B', 1, 15, "D9"},
    {'B', 0, 14, "D8"},
    {'D', 7, 13, "D7"},
    {'D', 6, 12, "D6"},
}};

// The index sensor's input: INT0 is PD2, DIP pin 4, Arduino pin D2.
inline constexpr LedPin kIndexPin = {'D', 2, 4, "D2"};

} // namespace led
