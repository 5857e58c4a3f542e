// The firmware program against texts written out by hand, and the timings
// it refuses. At 1500 rpm and radius 50 the column delay is 407 us.

#include "core/firmware/FirmwareProgram.h"

#include "core/firmware/LedPins.h"
#include "core/pattern/PinMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

using led::FirmwareOptions;
using led::FirmwareRefusal;
using led::FirmwareTarget;
using led::LastColumn;
using led::PassStart;

namespace {

// Cells count from 1 down each column of seven rows: 1 is the top of column 1, 7 its bottom, 9 the
// second row of column 2 and 15 the top of column 3.
led::LedPattern patternOf(std::initializer_list<int> cells)
{
    led::LedPattern pattern;
    for (int k : cells) pattern.setLit(k, true);
    return pattern;
}

// The chip these cases were written for; the default is the Uno's ATmega328P.
FirmwareOptions onAnATmega8()
{
    FirmwareOptions options;
    // findChip gives a pointer, null for an unknown name. The clock stays at its default of 16
    // MHz, which the ATmega8 can just run at.
    options.chip = led::findChip("ATmega8");
    return options;
}

// Speed and radius are passed as text, since reading the numbers is part of what is tested: "abc"
// must fail as a conversion error. The separator is fixed to a dot, so the machine's regional
// settings play no part.
led::FirmwareProgram program(const std::string& speed, const std::string& radius, std::initializer_list<int> cells,
                             const FirmwareOptions& options = onAnATmega8())
{
    return led::writeFirmwareProgram(speed, radius, patternOf(cells), led::DecimalSeparator::dot(), options);
}

// The expected output for cells 1, 3 and 9, compared byte for byte, so each space and line end
// counts, and the raw string starts right after its bracket to avoid a leading empty line. A turn
// at 1500 rpm is 40000 us, and 40000 / 98.125 = 407.64 us a column. Column 2 has neither a delay
// nor a closing of its own: cell 9 stays lit through the 1421 us of the closing block.
const std::string kWorkedExampleProgram = R"(// Rotating seven-LED display: firmware written by ledcodegen.
//
// Speed 1500 rpm, radius 50 mm: 98.125 columns fit around the circle.
// Each column is lit for 407 us: the point period, 407.643312101911 us,
// cut to whole microseconds.
// Chip: ATmega8 at 16 MHz (F_CPU 16000000).
// The passes run one after the other, as the code file's lines do.
// The last column stays lit through the closing block's 1421 us, as in the code file.
//
// Row  Port bit  ATmega8 pin (DIP-28)  Arduino Uno/Nano pin
// 1    PB4       18                    D12
// 2    PB3       17                    D11
// 3    PB2       16                    D10
// 4    PB1       15                    D9
// 5    PB0       14                    D8
// 6    PD7       13                    D7
// 7    PD6       12                    D6
//
// Build: avr-gcc -mmcu=atmega8 -DF_CPU=16000000UL -Os -o main.elf main.c
//        avr-objcopy -O ihex -R .eeprom main.elf main.hex

#include <avr/io.h>
#include <util/delay.h>

// The LED rows; only these bits are ever driven.
#define LED_BITS_B (_BV(PB4) | _BV(PB3) | _BV(PB2) | _BV(PB1) | _BV(PB0))
#define LED_BITS_D (_BV(PD7) | _BV(PD6))

int main(void)
{
    DDRB |= LED_BITS_B;
    DDRD |= LED_BITS_D;
    for (;;) {
        // column 1
        PORTB |= _BV(PB4); // cell 1
        PORTB |= _BV(PB2); // cell 3
        _delay_us(407);
        PORTB &= (uint8_t)~LED_BITS_B;
        PORTD &= (uint8_t)~LED_BITS_D;
        // column 2
        PORTB |= _BV(PB3); // cell 9
        // closing block
        _delay_us(1421);
        PORTB &= (uint8_t)~LED_BITS_B;
        PORTD &= (uint8_t)~LED_BITS_D;
        _delay_ms(5);
    }
}
)";

TEST(FirmwareProgram, WorkedExampleIsTheCodeFileAsACompleteProgram)
{
    const led::FirmwareProgram written = program("1500", "50", {1, 3, 9});
    EXPECT_EQ(written.text, kWorkedExampleProgram);
    // The whole list is compared, so an additional warning fails too. This one is expected because
    // column 2 is lit for 1421 us where column 1 gets 407.
    EXPECT_EQ(written.model.warnings, std::vector{led::DisplayWarning::LastColumnSmeared});
    // No date or other changing part: the same input gives the same bytes.
    EXPECT_EQ(program("1500", "50", {1, 3, 9}).text, written.text);
}

// One set of options with the lines it must and must not produce. Speed and radius are not part of
// it: the test fixes them at 1500 rpm and 50 mm, which is why the same 407 us delay appears in
// cases with different clocks.
struct VariantCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    std::string name;
    std::vector<int> litCells;
    FirmwareTarget target;
    std::string chip;
    std::uint32_t clockHz;
    PassStart start;
    LastColumn lastColumn;
    // Lines that follow one another in the text, in this order (others may lie between).
    std::vector<std::string> linesInOrder;
    // Lines that must not be there.
    std::vector<std::string> absentLines;
};

class FirmwareVariant : public ::testing::TestWithParam<VariantCase> {};

// Finds a whole line, indentation included, at or after from. The newline on both sides rules out
// a match inside a longer line, so the text must begin with a newline for its first line to be
// found. On success from moves to the newline that ends the match, which also opens the next line:
// in "\nA\nB\n", finding A sets from to 2, and B is then found there. On failure from keeps its
// value.
bool hasLine(const std::string& text, const std::string& line, std::size_t& from)
{
    const std::size_t at = text.find("\n" + line + "\n", from);
    if (at == std::string::npos) return false;
    from = at + line.size() + 1;
    return true;
}

// Writes the program with the case's options and searches the text for its lines. Expected lines
// share one position that only moves forward, so a line listed twice, such as the 407 us delay
// around a dark column, must occur twice.
TEST_P(FirmwareVariant, WritesItsOptions)
{
    const VariantCase& c = GetParam();
    FirmwareOptions options;
    options.target = c.target;
    options.chip = led::findChip(c.chip);
    // An unknown chip name in a case ends the test here, before the null pointer reaches the
    // writer.
    ASSERT_NE(options.chip, nullptr) << c.chip;
    options.clockHz = c.clockHz;
    options.start = c.start;
    options.lastColumn = c.lastColumn;
    led::LedPattern pattern;
    for (int k : c.litCells) pattern.setLit(k, true);
    // The added newline lets hasLine match the first line of the program.
    const std::string text =
        "\n" + led::writeFirmwareProgram("1500", "50", pattern, led::DecimalSeparator::dot(), options).text;
    std::size_t from = 0;
    // A missing line leaves the position where it was, so the lines after it are still searched
    // from the last one found and reported separately.
    for (const std::string& line : c.linesInOrder) EXPECT_TRUE(hasLine(text, line, from)) << line << "\n" << text;
    for (const std::string& line : c.absentLines) {
        // Starts again at 0 for each line, because an unwanted line counts wherever it stands.
        std::size_t start = 0;
        EXPECT_FALSE(hasLine(text, line, start)) << line << "\n" << text;
    }
}

// The cases differ in more than the option they are named after: the chip is spelled both
// "ATmega8" and "atmega8", since the lookup ignores case. Expected lines carry their exact
// indentation, eight spaces inside the C program's endless loop and four inside the sketch's
// loop(). The closing lambda names each test after its case instead of its index.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirmwareVariant,
    ::testing::Values(
        // Cell 9 closed after its own delay: a second column closing before the closing block.
        VariantCase{"ClosedLastColumn", {1, 3, 9}, FirmwareTarget::CProgram, "ATmega8", 16'000'000,
                    PassStart::FreeRunning, LastColumn::Closed,
                    {"// The last column is closed after its own delay.", "        PORTB |= _BV(PB3); // cell 9",
                     "        _delay_us(407);", "        PORTB &= (uint8_t)~LED_BITS_B;",
                     "        PORTD &= (uint8_t)~LED_BITS_D;", "        // closing block",
                     "        _delay_us(1421);"},
                    {}},
        // A bottom cell closes its column anyway; a dark column keeps only its closing.
        VariantCase{"DarkColumnBetweenLitOnes", {7, 15}, FirmwareTarget::CProgram, "ATmega88", 8'000'000,
                    PassStart::FreeRunning, LastColumn::LitThroughClosingBlock,
                    {"// Chip: ATmega88 at 8 MHz (F_CPU 8000000).", "        PORTD |= _BV(PD6); // cell 7",
                     "        _delay_us(407);", "        // column 2", "        _delay_us(407);",
                     "        // column 3", "        PORTB |= _BV(PB4); // cell 15", "        // closing block"},
                    {"        PORTD = 0;", "        PORTB = 0;"}},
        // Each pass waits for the pin to be high, then for its falling edge.
        VariantCase{"IndexPulse", {7}, FirmwareTarget::CProgram, "atmega8", 16'000'000,
                    PassStart::IndexPulse, LastColumn::LitThroughClosingBlock,
                    {"    DDRD |= LED_BITS_D;", "    PORTD |= _BV(PD2); // pull-up for the index sensor",
                     "    for (;;) {", "        while (!(PIND & _BV(PD2))) {", "        }",
                     "        while (PIND & _BV(PD2)) {", "        }", "        // column 1",
                     "        PORTD |= _BV(PD6); // cell 7"},
                    {}},
        VariantCase{"AtTwentyMegahertz", {7}, FirmwareTarget::CProgram, "ATmega328P", 20'000'000,
                    PassStart::FreeRunning, LastColumn::LitThroughClosingBlock,
                    {"// Build: avr-gcc -mmcu=atmega328p -DF_CPU=20000000UL -Os -o main.elf main.c"},
                    {"    PORTD |= _BV(PD2); // pull-up for the index sensor"}},
        // The sketch writes the ports itself, with interrupts held off through the pass.
        VariantCase{"ArduinoSketch", {1, 3, 9}, FirmwareTarget::ArduinoSketch, "ATmega328P", 16'000'000,
                    PassStart::FreeRunning, LastColumn::LitThroughClosingBlock,
                    {"// Rotating seven-LED display: Arduino sketch written by ledcodegen.",
                     "// Row  Port bit  ATmega328P pin (DIP-28)  Arduino Uno/Nano pin",
                     "// 1    PB4       18                       D12", "#include <Arduino.h>",
                     "#include <util/delay.h>", "void setup()", "{", "    DDRB |= LED_BITS_B;",
                     "    DDRD |= LED_BITS_D;", "}", "void loop()", "{", "    noInterrupts();", "    // column 1",
                     "    PORTB |= _BV(PB4); // cell 1", "    _delay_us(1421);", "    _delay_ms(5);",
                     "    interrupts();", "}"},
                    {"int main(void)", "    for (;;) {"}}),
    [](const auto& info) { return info.param.name; });

// Every row's bit is the one the code file's lines set.
TEST(LedPins, AreTheCodeFilesPortBits)
{
    // Ties two separate tables together: the pins the firmware drives and the port bits the code
    // file names. For row 0, PB4, both sides must read PORTB.4. Rows count from 0 here, though the
    // program's own table prints them from 1.
    for (int row = 0; row < led::kRowCount; ++row) {
        const led::LedPin& pin = led::kLedPins[static_cast<std::size_t>(row)];
        EXPECT_EQ(std::string("PORT") + pin.port + "." + std::to_string(pin.bit), led::portBitOfRow(row)) << row;
    }
}

// A column time with either the whole delay it becomes or the refusal it causes. An empty english
// text marks the case as allowed; delay is not looked at when the text is set.
struct DelayCase {
    std::string name;
    double pointPeriod;
    std::uint32_t clockHz;
    std::int64_t delay;  // when allowed
    std::string english; // the refusal, when refused
    std::string russian;
};

class FirmwareColumnDelay : public ::testing::TestWithParam<DelayCase> {};

// The time is cut toward zero first and judged afterwards. So -0.9 becomes 0 and passes, while
// -407.6 becomes -407 and is refused. The upper limit works the same way: at 16 MHz it is
// 4294967.295 / 16 = 268435.456 us, so 268435.99 passes as 268435 and 268436 does not. At 20 MHz
// the limit is 214748.36, and 214749 is the first whole delay refused.
TEST_P(FirmwareColumnDelay, IsAllowedOnlyWhereTheChipWaitsItExactly)
{
    const DelayCase& c = GetParam();
    if (c.english.empty()) {
        EXPECT_EQ(led::firmwareColumnDelay(c.pointPeriod, c.clockHz), c.delay);
        return;
    }
    try {
        led::firmwareColumnDelay(c.pointPeriod, c.clockHz);
        ADD_FAILURE() << "allowed";
    } catch (const FirmwareRefusal& refusal) {
        // The refusal's own message is the English text, so both ways of asking for it must agree;
        // only the Russian one has to come through refusalText.
        EXPECT_EQ(refusal.message(), c.english);
        EXPECT_EQ(led::refusalText(refusal, led::Language::English), c.english);
        EXPECT_EQ(led::refusalText(refusal, led::Language::Russian), c.russian);
    }
}

// Infinity and NaN have cases of their own because C++ leaves the conversion of such values to an
// integer undefined; they have to be refused before the time is cut to whole microseconds.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// util/delay.h: at most 4294967.295 us / F_CPU in MHz.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirmwareColumnDelay,
    ::testing::Values(
        DelayCase{"WorkedExample", 407.643312101911, 16'000'000, 407, "", ""},
        DelayCase{"ZeroIsAllowed", 0.9, 16'000'000, 0, "", ""},
        DelayCase{"ANegativeFractionTruncatesToZero", -0.9, 16'000'000, 0, "", ""},
        DelayCase{"LongestAt16MHz", 268435.99, 16'000'000, 268435, "", ""},
        DelayCase{"LongestAt1MHz", 4294967.5, 1'000'000, 4294967, "", ""},
        DelayCase{"OneMoreAt16MHz", 268436, 16'000'000, 0,
                  "The column delay of 268436 us is longer than avr-libc's _delay_us waits exactly at 16 MHz: "
                  "at most 268435 us.",
                  "Задержка столбца 268436 мкс длиннее, чем _delay_us из avr-libc выдерживает точно на 16 МГц: "
                  "не больше 268435 мкс."},
        DelayCase{"OneMoreAt20MHz", 214749, 20'000'000, 0,
                  "The column delay of 214749 us is longer than avr-libc's _delay_us waits exactly at 20 MHz: "
                  "at most 214748 us.",
                  "Задержка столбца 214749 мкс длиннее, чем _delay_us из avr-libc выдерживает точно на 20 МГц: "
                  "не больше 214748 мкс."},
        DelayCase{"Negative", -407.6, 16'000'000, 0,
                  "The column delay is negative (-407 us): a chip cannot wait a negative time.",
                  "Задержка столбца отрицательна (-407 мкс): микроконтроллер не может ждать отрицательное время."},
        DelayCase{"Infinite", kInfinity, 16'000'000, 0, "The column time is not finite: no chip can wait it.",
                  "Время столбца не конечно: такую задержку микроконтроллер не выдержит."},
        DelayCase{"NotANumber", std::nan(""), 8'000'000, 0, "The column time is not finite: no chip can wait it.",
                  "Время столбца не конечно: такую задержку микроконтроллер не выдержит."}),
    [](const auto& info) { return info.param.name; });

// Bad input is reported by the command's own exception types, and only numbers that were read and
// computed can end in a FirmwareRefusal. The column time decides the rest: a negative speed makes
// it negative, and 1 rpm at 1 mm gives 60000000 us / 1.9625 columns, far over the limit. Radius
// 1000000 goes the other way: 40000 us / 1962500 columns is 0.02 us, which is cut to 0 and still
// written.
TEST(FirmwareProgram, RefusesWhatTheChipCannotDoAfterTheCommandsOwnErrors)
{
    // The command's errors come first.
    EXPECT_THROW(program("abc", "50", {1}), led::EConvertError);
    EXPECT_THROW(program("0", "50", {1}), led::EZeroDivide);
    // -1500 rpm writes delay_us(-407).
    EXPECT_THROW(program("-1500", "50", {7}), FirmwareRefusal);
    // 1 rpm at 1 mm: 30573248 us a column.
    EXPECT_THROW(program("1", "1", {7}), FirmwareRefusal);
    // The limit belongs to the chip, not to the writer: 20 MHz is accepted for the ATmega328P in
    // the variant cases above. Only the clock is changed, so nothing else can cause the refusal.
    FirmwareOptions fast = onAnATmega8();
    fast.clockHz = 20'000'000;
    try {
        program("1500", "50", {7}, fast);
        ADD_FAILURE() << "the ATmega8 at 20 MHz was allowed";
    } catch (const FirmwareRefusal& refusal) {
        EXPECT_EQ(refusal.message(), "The ATmega8 runs at up to 16 MHz, not 20 MHz.");
        EXPECT_EQ(led::refusalText(refusal, led::Language::Russian), "ATmega8 работает на частоте не выше 16 МГц, а не 20 МГц.");
    }
    // Radius 1000000 writes delay_us(0): allowed, with the model's warning.
    const led::FirmwareProgram zero = program("1500", "1000000", {7});
    // The search includes the indentation and the line end, so a longer delay or one outside the
    // loop would not match.
    EXPECT_NE(zero.text.find("        _delay_us(0);\n"), std::string::npos);
    EXPECT_EQ(zero.model.warnings, std::vector{led::DisplayWarning::ZeroColumnDelay});
}

// Names are matched whole but without regard to case: "atmega328P" is found, while "atmega328", a
// mere beginning of a listed name, gives null. Clocks are matched by exact value, so 7372800 Hz is
// not replaced by a nearby one. The first checks fix what a caller gets who sets no options; cases
// above that leave fields unset depend on them.
TEST(FirmwareOptions, TablesFindTheCommandLinesNamesAndStartWithTheDefaults)
{
    const FirmwareOptions defaults;
    EXPECT_EQ(defaults.target, FirmwareTarget::CProgram);
    EXPECT_EQ(defaults.chip->mmcu, "atmega328p");
    EXPECT_EQ(defaults.clockHz, 16'000'000U);
    EXPECT_EQ(defaults.start, PassStart::FreeRunning);
    EXPECT_EQ(defaults.lastColumn, LastColumn::LitThroughClosingBlock);
    EXPECT_EQ(led::findFirmwareTarget("arduino")->target, FirmwareTarget::ArduinoSketch);
    EXPECT_EQ(led::findFirmwareTarget("ino"), nullptr);
    EXPECT_EQ(led::findChip("atmega328P")->mmcu, "atmega328p");
    EXPECT_EQ(led::findChip("atmega328"), nullptr);
    EXPECT_EQ(led::findPassStart("int0")->start, PassStart::IndexPulse);
    EXPECT_EQ(led::findClock(8'000'000)->hz, 8'000'000U);
    EXPECT_EQ(led::findClock(7'372'800), nullptr);
}

} // namespace
