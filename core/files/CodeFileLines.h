#pragma once
// The fixed texts of the code file's lines, shared by the writer and by
// anything that reads a code file back.

#include <string_view>

namespace led::codefile {

// Every line, the last one included, ends with CR LF.
inline constexpr std::string_view kLineEnd = "\r\n";

// A lit cell k gives two lines: kCellPrefix + k, then its port bit + kLitSuffix.
inline constexpr std::string_view kCellPrefix = "//";
inline constexpr std::string_view kLitSuffix = "=1;";

// A column closing: kDelayPrefix + delay + kDelaySuffix, then kPortsOff.
inline constexpr std::string_view kDelayPrefix = "delay_us(";
inline constexpr std::string_view kDelaySuffix = ");";
inline constexpr std::string_view kPortsOff[] = {"PORTB=0;", "PORTD=0;"};

// The pause after the last column, fixed by the display's firmware; it ends
// every code file. Its two waits, as numbers for the display model (a test
// checks that they agree with the lines):
inline constexpr int kClosingDelayMicroseconds = 1421; // delay_us(1421), ports as the last column left them
inline constexpr int kClosingPauseMilliseconds = 5;    // delay_ms(5), ports cleared
inline constexpr std::string_view kClosingBlock[] = {
    "//end", "delay_us(1421);", "PORTB=0;", "PORTD=0;", "delay_ms(5);",
};

} // namespace led::codefile
