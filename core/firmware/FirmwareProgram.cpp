/*
 * Writes the source text of a firmware program that lights a drawing column by column, as C for
 * avr-gcc or as an Arduino sketch. writeFirmwareProgram computes the timing, refuses a clock or
 * delay that cannot be used, and only then writes text, so a refusal leaves no partial program.
 * The writing functions append to one ProgramText in the order the lines must stand in the
 * program. Both targets share the head comment, the definitions, the setup and the pass, and
 * differ in the frame around them. The result pairs the text with the model of the code file's run
 * for the same inputs.
 */
#include "core/firmware/FirmwareProgram.h"

#include "core/numbers/FigureText.h"
#include "core/files/CodeFileLines.h"
#include "core/firmware/LedPins.h"
#include "core/numbers/NumberText.h"
#include "core/display/RotationTiming.h"
#include "core/sentences/Catalogue.h"

#include <cmath>
#include <string_view>

namespace led {

namespace {

// util/delay.h: "maximal possible delay is 4294967.295 us / F_CPU in MHz",
// so in whole microseconds 4294967295000 / F_CPU in Hz.
constexpr std::int64_t kDelayLimitTimesHz = 4'294'967'295'000;
constexpr double kHzPerMHz = 1e6;

std::string decimal(double value, int decimals, Language language)
{
    return figureText(value, decimals, DecimalSeparator(language == Language::Russian ? "," : "."));
}

// Six decimals reach down to a single hertz, so a clock that is not a whole number of megahertz is
// not rounded.
std::string megahertz(std::uint32_t hz, Language language)
{
    return sentence(SentenceKey::UnitMegahertz, language, {decimal(hz / kHzPerMHz, 6, language)});
}

std::string microseconds(double delay, Language language)
{
    return sentence(SentenceKey::UnitMicroseconds, language, {decimal(delay, 0, language)});
}

// What limit means depends on the reason: microseconds for BeyondExactDelay, the chip's highest
// clock in hertz for ClockTooFast. The sentences of the other two reasons do not use it, and chip
// is used for ClockTooFast alone.
std::string refusalMessage(FirmwareRefusal::Reason reason, double delay, double limit, std::uint32_t clockHz,
                           std::string_view chip, Language language)
{
    const std::string clock = megahertz(clockHz, language);
    switch (reason) {
    case FirmwareRefusal::Reason::NotFinite: return sentence(SentenceKey::RefusalNotFinite, language);
    case FirmwareRefusal::Reason::NegativeDelay:
        return sentence(SentenceKey::RefusalNegativeDelay, language, {microseconds(delay, language)});
    case FirmwareRefusal::Reason::BeyondExactDelay:
        return sentence(SentenceKey::RefusalBeyondExactDelay, language,
                        {microseconds(delay, language), clock, microseconds(limit, language)});
    // The highest clock came in as a double, which holds any 32-bit whole number exactly, so the
    // cast back loses nothing.
    case FirmwareRefusal::Reason::ClockTooFast:
        return sentence(SentenceKey::RefusalClockTooFast, language,
                        {chip, megahertz(static_cast<std::uint32_t>(limit), language), clock});
    }
    return {};
}

// The program's text, line by line with LF ends.
class ProgramText {
public:
    void line(std::string_view text = {})
    {
        text_ += text;
        text_ += '\n';
    }
    // Moves the text out, so it is called once, after the last line.
    std::string take() { return std::move(text_); }

private:
    std::string text_;
};

// Port 'B' and bit 0 give "PB0", the name avr/io.h defines. The string comes first so that the
// port's char is appended as a letter instead of being added as a number.
std::string bitName(const LedPin& pin) { return std::string("P") + pin.port + std::to_string(pin.bit); }

// Numbers in the program's comments get a decimal point whatever separator the user types with, as
// those comments are in English.
std::string plainNumber(Extended value) { return formatNumber(value, DecimalSeparator::dot()); }

// Holds views and references, not copies, so it is valid only while the arguments of
// writeFirmwareProgram are; it is built for the one call that writes the head comment.
struct ProgramFacts {
    std::string_view speedText;
    std::string_view radiusText;
    const DecimalSeparator& separator;
    const FirmwareOptions& options;
    const RotationTiming& timing;
    std::int64_t columnDelay;
};

void writeHeadComment(ProgramText& out, const ProgramFacts& facts)
{
    const FirmwareOptions& options = facts.options;
    const bool sketch = options.target == FirmwareTarget::ArduinoSketch;
    const std::string chip(options.chip->name);
    out.line(sketch ? "// Rotating seven-LED display: Arduino sketch written by ledcodegen."
                    : "// Rotating seven-LED display: firmware written by ledcodegen.");
    out.line("//");
    // The typed texts are read with the user's separator and printed anew: with a decimal comma,
    // "10,5" appears as 10.5.
    out.line("// Speed " + plainNumber(parseNumber(facts.speedText, facts.separator)) + " rpm, radius " +
             plainNumber(parseNumber(facts.radiusText, facts.separator)) + " mm: " +
             plainNumber(facts.timing.pointCount) + " columns fit around the circle.");
    out.line("// Each column is lit for " + std::to_string(facts.columnDelay) + " us: the point period, " +
             plainNumber(facts.timing.pointPeriod) + " us,");
    out.line("// cut to whole microseconds.");
    out.line("// Chip: " + chip + " at " + megahertz(options.clockHz, Language::English) + " (F_CPU " +
             std::to_string(options.clockHz) + ").");
    if (options.start == PassStart::IndexPulse) {
        out.line("// Each pass starts on a falling edge at INT0: PD2, pin " + std::to_string(kIndexPin.dipPin) +
                 ", Arduino " + std::string(kIndexPin.arduinoPin) + ", with");
        out.line("// its pull-up on; the pin is polled, so the pass starts within cycles.");
        out.line("// An edge that comes while a pass runs is not counted: after the closing");
        out.line("// block the program waits for the pin to be high, then for its next edge.");
    } else {
        out.line("// The passes run one after the other, as the code file's lines do.");
    }
    out.line(options.lastColumn == LastColumn::Closed
                 ? "// The last column is closed after its own delay."
                 : "// The last column stays lit through the closing block's " +
                       std::to_string(codefile::kClosingDelayMicroseconds) + " us, as in the code file.");
    if (sketch) {
        out.line("// Interrupts are held off through each pass, so that the Arduino core's");
        out.line("// timer cannot stretch the delays; millis() runs slow.");
    }
    out.line("//");
    out.line("// Row  Port bit  " + chip + " pin (DIP-28)  Arduino Uno/Nano pin");
    for (std::size_t row = 0; row < kLedPins.size(); ++row) {
        const LedPin& pin = kLedPins[row];
        std::string text = "// " + std::to_string(row + 1) + "    " + bitName(pin) + "       ";
        const std::string dip = std::to_string(pin.dipPin);
        // The heading over this column is the chip's name, the 13 characters of " pin (DIP-28)"
        // and two spaces, hence size + 15. For ATmega328P that is 25, so a two-digit pin gets 23
        // spaces and the Arduino pins line up. Changing the heading's text means changing the 15.
        text += dip + std::string(chip.size() + 15 - dip.size(), ' ') + std::string(pin.arduinoPin);
        out.line(text);
    }
    if (!sketch) {
        out.line("//");
        // The C program does not define F_CPU itself, and util/delay.h computes its delays from
        // it, so the build command has to pass the clock the program was written for. The Arduino
        // build supplies its own, so a sketch gets no such lines.
        out.line("// Build: avr-gcc -mmcu=" + std::string(options.chip->mmcu) + " -DF_CPU=" +
                 std::to_string(options.clockHz) + "UL -Os -o main.elf main.c");
        out.line("//        avr-objcopy -O ihex -R .eeprom main.elf main.hex");
    }
}

// Joins the port's rows: pins PD6 and PD7 give "(_BV(PD6) | _BV(PD7))". The outer parentheses are
// needed because writeLedsOff puts ~ before the macro, which would otherwise invert only the first
// bit. The port must have at least one row.
std::string bitMask(char port)
{
    std::string mask;
    for (const LedPin& pin : kLedPins) {
        if (pin.port != port) continue;
        mask += (mask.empty() ? "_BV(" : " | _BV(") + bitName(pin) + ")";
    }
    return "(" + mask + ")";
}

void writeDefinitions(ProgramText& out)
{
    out.line("// The LED rows; only these bits are ever driven.");
    out.line("#define LED_BITS_B " + bitMask('B'));
    out.line("#define LED_BITS_D " + bitMask('D'));
}

void writeSetup(ProgramText& out, const FirmwareOptions& options, std::string_view indent)
{
    const std::string in(indent);
    // Or-ing sets the rows' pins as outputs and leaves the direction of the other pins alone.
    out.line(in + "DDRB |= LED_BITS_B;");
    out.line(in + "DDRD |= LED_BITS_D;");
    // PD2 is not among the output bits, so it stays an input as after reset, and writing 1 to its
    // PORTD bit turns on the pull-up.
    if (options.start == PassStart::IndexPulse) out.line(in + "PORTD |= _BV(PD2); // pull-up for the index sensor");
}

// The pin is polled rather than INT0's edge flag: it answers within the
// loop's three cycles, needs no interrupt, and an edge that came during the
// pass is gone by itself.
void writeWaitForPulse(ProgramText& out, std::string_view indent)
{
    const std::string in(indent);
    out.line(in + "// the index sensor: PD2 high, then its falling edge");
    // Without this first loop a pin still low from an earlier pulse would end the second loop at
    // once, and a pass would start with no edge.
    out.line(in + "while (!(PIND & _BV(PD2))) {");
    out.line(in + "}");
    out.line(in + "while (PIND & _BV(PD2)) {");
    out.line(in + "}");
}

void writeLedsOff(ProgramText& out, const std::string& indent)
{
    // Clears the rows' bits alone, so PD2's pull-up stays on between passes. In C the ~ works on
    // an int; the cast brings the mask back to the port's eight bits.
    out.line(indent + "PORTB &= (uint8_t)~LED_BITS_B;");
    out.line(indent + "PORTD &= (uint8_t)~LED_BITS_D;");
}

// The code file's lines, statement for statement.
void writePass(ProgramText& out, const LedPattern& pattern, const FirmwareOptions& options, std::int64_t columnDelay,
               std::string_view indent)
{
    const std::string in(indent);
    const int last = lastLitCell(pattern);
    // Cells count from 1, column after column. An empty drawing gives last = 0: the loop writes
    // nothing and just the closing block remains.
    for (int k = 1; k <= last; ++k) {
        if (rowOfCell(k) == 0) out.line(in + "// column " + std::to_string(columnOfCell(k) + 1));
        if (pattern.isLit(k)) {
            const LedPin& pin = kLedPins[rowOfCell(k)];
            out.line(in + "PORT" + pin.port + " |= _BV(" + bitName(pin) + "); // cell " + std::to_string(k));
        }
        // Decides how a last column ends that is not lit down to its bottom row. With seven rows
        // and last = 10, the third cell of column 2, LitThroughClosingBlock writes no delay here
        // and the column stays lit into the closing block, while Closed gives it its own delay and
        // turns it off. With last = 14 the column is complete and is closed either way, once,
        // since both conditions lead to the same lines.
        const bool closesLastColumn = k == last && options.lastColumn == LastColumn::Closed;
        if (isLastCellOfColumn(k) || closesLastColumn) {
            out.line(in + "_delay_us(" + std::to_string(columnDelay) + ");");
            writeLedsOff(out, in);
        }
    }
    out.line(in + "// closing block");
    // Written for every drawing. It also turns off a last column that was left lit, so the pause
    // after it is dark.
    out.line(in + "_delay_us(" + std::to_string(codefile::kClosingDelayMicroseconds) + ");");
    writeLedsOff(out, in);
    out.line(in + "_delay_ms(" + std::to_string(codefile::kClosingPauseMilliseconds) + ");");
}

// Setup stands before the endless loop and runs once; the wait for the pulse, if chosen, stands
// inside it, so every pass waits for its own edge.
void writeCProgram(ProgramText& out, const LedPattern& pattern, const FirmwareOptions& options,
                   std::int64_t columnDelay)
{
    out.line("#include <avr/io.h>");
    out.line("#include <util/delay.h>");
    out.line();
    writeDefinitions(out);
    out.line();
    out.line("int main(void)");
    out.line("{");
    writeSetup(out, options, "    ");
    out.line("    for (;;) {");
    if (options.start == PassStart::IndexPulse) writeWaitForPulse(out, "        ");
    writePass(out, pattern, options, columnDelay, "        ");
    out.line("    }");
    out.line("}");
}

void writeSketch(ProgramText& out, const LedPattern& pattern, const FirmwareOptions& options,
                 std::int64_t columnDelay)
{
    out.line("#include <Arduino.h>");
    out.line("#include <util/delay.h>");
    out.line();
    writeDefinitions(out);
    out.line();
    out.line("void setup()");
    out.line("{");
    writeSetup(out, options, "    ");
    out.line("}");
    out.line();
    out.line("void loop()");
    out.line("{");
    // Interrupts go off before the wait, not just before the pass, so that the core's timer
    // handler cannot delay the answer to the edge. They come back on after the closing pause, so
    // the core's handlers run between one loop() and the next.
    out.line("    noInterrupts();");
    if (options.start == PassStart::IndexPulse) writeWaitForPulse(out, "    ");
    writePass(out, pattern, options, columnDelay, "    ");
    out.line("    interrupts();");
    out.line("}");
}

} // namespace

// Exception gets the English sentence; the separate values are kept so that refusalText can build
// the sentence again in another language.
FirmwareRefusal::FirmwareRefusal(Reason reason, double delay, double limit, std::uint32_t clockHz,
                                 std::string_view chip)
    : Exception(refusalMessage(reason, delay, limit, clockHz, chip, Language::English)),
      reason_(reason),
      delay_(delay),
      limit_(limit),
      clockHz_(clockHz),
      chip_(chip)
{
}

std::string refusalText(const FirmwareRefusal& refusal, Language language)
{
    return refusalMessage(refusal.reason(), refusal.delay(), refusal.limit(), refusal.clockHz(), refusal.chip(),
                          language);
}

// The integer division rounds down, so the result stays within the limit: 268,435 µs at 16 MHz and
// 214,748 µs at 20 MHz. The clock must not be 0.
std::int64_t longestExactDelayMicroseconds(std::uint32_t clockHz) { return kDelayLimitTimesHz / clockHz; }

std::int64_t firmwareColumnDelay(double pointPeriod, std::uint32_t clockHz)
{
    using Reason = FirmwareRefusal::Reason;
    // Comes first because a value that is not a number would pass both comparisons below, and
    // converting it to an integer is undefined.
    if (!std::isfinite(pointPeriod)) throw FirmwareRefusal(Reason::NotFinite, pointPeriod, 0, clockHz, "");
    // The fraction is cut, not rounded: 1273.9 becomes 1273. As this happens before the sign test,
    // -0.4 becomes zero and is accepted, while -1.2 is refused.
    const double delay = std::trunc(pointPeriod);
    if (delay < 0) throw FirmwareRefusal(Reason::NegativeDelay, delay, 0, clockHz, "");
    const auto limit = static_cast<double>(longestExactDelayMicroseconds(clockHz));
    // Compared while still a double, so a period too large for a 64-bit integer is refused before
    // the conversion. A delay equal to the limit is accepted.
    if (delay > limit) throw FirmwareRefusal(Reason::BeyondExactDelay, delay, limit, clockHz, "");
    return static_cast<std::int64_t>(delay);
}

FirmwareProgram writeFirmwareProgram(std::string_view speedText, std::string_view radiusText,
                                     const LedPattern& pattern, const DecimalSeparator& separator,
                                     const FirmwareOptions& options)
{
    // Runs before the clock is checked, so an error in the typed speed or radius is reported ahead
    // of any refusal.
    const RotationTiming timing = computeTiming(speedText, radiusText, separator);
    if (options.clockHz > options.chip->maxClockHz) {
        // There is no delay to report yet, so 0 stands in its place. The refusals from
        // firmwareColumnDelay, in turn, give an empty chip name, as that function knows only the
        // clock.
        throw FirmwareRefusal(FirmwareRefusal::Reason::ClockTooFast, 0, options.chip->maxClockHz, options.clockHz,
                              options.chip->name);
    }
    const std::int64_t columnDelay = firmwareColumnDelay(timing.pointPeriod, options.clockHz);

    ProgramText out;
    writeHeadComment(out, {speedText, radiusText, separator, options, timing, columnDelay});
    out.line();
    if (options.target == FirmwareTarget::ArduinoSketch) writeSketch(out, pattern, options, columnDelay);
    else writeCProgram(out, pattern, options, columnDelay);
    // The model gets the same texts, drawing and last-column choice as the program, so a picture
    // made from it ends its last column the way the program does. The choice of pass start is not
    // part of it.
    return {out.take(), modelCodeRun(speedText, radiusText, pattern, separator, options.lastColumn)};
}

} // namespace led
