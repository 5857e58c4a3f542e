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
#include <functional>
#include <string>
#include <string_view>

namespace led {

// The code file's name: the Generate command writes it to the current working
// directory unless a caller names another path (host/files/CodeFileOutput.h).
inline constexpr const char* kCodeFileName = "input.txt";

// The time every column closing waits: pointPeriod truncated toward zero to
// a whole number of microseconds. Throws EInvalidOp when the truncated value
// does not fit a signed 64-bit integer.
std::int64_t columnDelayMicroseconds(double pointPeriod);

// columnDelayMicroseconds written with formatNumber (so from 1E15 on in
// scientific notation), as the column closings have it.
std::string columnDelay(double pointPeriod, const DecimalSeparator& separator);

// Takes the code's bytes, one piece after the other.
using CodeBytesSink = std::function<void(std::string_view bytes)>;

// Hands the code's bytes for pattern to write in file order, piece by piece,
// so that a file written from them receives the lines before a failing
// column delay. Throws EInvalidOp when a column closing is due and
// columnDelay fails, after handing over every line before it; whatever
// write throws is passed on.
void produceCodeFile(const LedPattern& pattern, double pointPeriod, const DecimalSeparator& separator,
                     const CodeBytesSink& write);

// All the bytes produceCodeFile hands over, for the clipboard, a save
// through a temporary file or the page. Throws EInvalidOp as it does.
std::string codeFileText(const LedPattern& pattern, double pointPeriod, const DecimalSeparator& separator);

} // namespace led
