#pragma once
// The firmware program: the code file's lines made into a complete program
// for avr-gcc and avr-libc, or an Arduino sketch. On the chip it does what
// the lines do, with the same bits in the same order and the same delays:
// - the seven LED bits become outputs, every other pin stays as it was;
// - then, forever, each written column's bits on, _delay_us(N), the LED bits
//   cleared; then the closing block: _delay_us(1421), the LED bits cleared,
//   _delay_ms(5).
// Only the seven LED bits are ever cleared, never a whole port: PD2 carries
// INT0 and its pull-up, and other pins may carry the user's own circuit.
//
// With PassStart::IndexPulse each pass waits for a falling edge at INT0's
// pin, PD2, polled. After a pass the program waits for the pin to be high and
// then low, so an edge that comes while a pass runs is not counted: every
// pass starts on an edge that came after the previous pass ended, and the
// picture stands still on the disc at the cost of the turns a too long pass
// misses.
//
// The sketch holds interrupts off through each pass, so the Arduino core's
// timer interrupt cannot stretch the delays; its clock (millis) runs slow.

#include "core/Errors.h"
#include "core/display/DisplayModel.h"
#include "core/display/DisplayWarningText.h"
#include "core/firmware/FirmwareOptions.h"
#include "core/numbers/DecimalSeparator.h"
#include "core/pattern/LedPattern.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace led {

// A timing or clock the chip cannot do. message() is the English sentence;
// refusalText words it in either language.
class FirmwareRefusal : public Exception {
public:
    enum class Reason {
        NotFinite,         // the point period is infinite or not a number
        NegativeDelay,     // delay: the column delay, below zero
        BeyondExactDelay,  // delay above limit, the longest exact _delay_us at the clock
        ClockTooFast,      // the chip's limit (Hz) is below the clock
    };
    FirmwareRefusal(Reason reason, double delay, double limit, std::uint32_t clockHz, std::string_view chip);
    Reason reason() const { return reason_; }
    double delay() const { return delay_; }
    double limit() const { return limit_; }
    std::uint32_t clockHz() const { return clockHz_; }
    const std::string& chip() const { return chip_; }

private:
    Reason reason_;
    double delay_;
    double limit_;
    std::uint32_t clockHz_;
    std::string chip_;
};

// One sentence, ending in "."; numbers with "." or "," as the language writes them.
std::string refusalText(const FirmwareRefusal& refusal, Language language);

// avr-libc's _delay_us is exact (to a cycle) up to 4294967.295 us divided by
// the clock in MHz, as util/delay.h states: the longest whole number of
// microseconds within that; 268435 at 16 MHz.
std::int64_t longestExactDelayMicroseconds(std::uint32_t clockHz);

// The column delay of the program: pointPeriod truncated toward zero, as the
// code file's. Throws FirmwareRefusal when pointPeriod is not finite, or the
// delay is negative or longer than longestExactDelayMicroseconds(clockHz).
// A zero delay is allowed; the model's warnings name it.
std::int64_t firmwareColumnDelay(double pointPeriod, std::uint32_t clockHz);

struct FirmwareProgram {
    std::string text;   // LF line ends, no date: the same input gives the same bytes
    DisplayModel model; // the display the program draws; its warnings go with the program
};

// Works out the timing as the Generate command does (so its errors first, in
// its order); then throws FirmwareRefusal for a clock above the chip's or a
// column delay firmwareColumnDelay refuses.
FirmwareProgram writeFirmwareProgram(std::string_view speedText, std::string_view radiusText,
                                     const LedPattern& pattern, const DecimalSeparator& separator,
                                     const FirmwareOptions& options);

} // namespace led
