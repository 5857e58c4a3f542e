#pragma once
// The code file: C statements for the display's microcontroller that light
// the LEDs of each dot column, wait the column's time and clear the ports.
//
// For each cell k = 1 ... lastLitCell(pattern):
//   if k is lit:          "//k"  and  "<port bit of its row>=1;"
//   if k ends a column:   "delay_us(<columnDelay>);"  "PORTB=0;"  "PORTD=0;"
// then always the closing block:
//   "//end"  "delay_us(1421);"  "PORTB=0;"  "PORTD=0;"  "delay_ms(5);"
// Every line ends in CR LF. Columns right of the last lit cell give no lines.

#include "core/numbers/DecimalSeparator.h"
#include "core/pattern/LedPattern.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace led {

// Written to the current working directory unless a caller names another path.
inline constexpr const char* kCodeFileName = "input.txt";

// The time every column closing waits: pointPeriod truncated toward zero to
// a whole number of microseconds. Throws EInvalidOp when the truncated value
// does not fit a signed 64-bit integer.
std::int64_t columnDelayMicroseconds(double pointPeriod);

// columnDelayMicroseconds written with formatNumber (so from 1E15 on in
// scientific notation), as the column closings have it.
std::string columnDelay(double pointPeriod, const DecimalSeparator& separator);

// Creates the file anew (replacing any old one) and writes the lines for
// pattern. Throws EInOutError when a file operation fails and EInvalidOp
// when a column closing is due and columnDelay fails; either way the file
// keeps the lines before the failure and is closed.
void writeCodeFile(const LedPattern& pattern, double pointPeriod, const DecimalSeparator& separator,
                   const std::filesystem::path& path = kCodeFileName);

// The bytes writeCodeFile writes for the same arguments, for the clipboard
// or a save through a temporary file. Throws EInvalidOp as writeCodeFile does.
std::string codeFileText(const LedPattern& pattern, double pointPeriod, const DecimalSeparator& separator);

} // namespace led
