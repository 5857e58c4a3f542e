// The wiring a builder follows, in the board's own pin names or the bare
// chip's pin numbers, and the note on a board's clock.

#include "core/firmware/BoardWiring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const led::BoardChoice& board(const char* name)
{
    const led::BoardChoice* found = led::findBoard(name);
    if (!found) throw std::logic_error(std::string("no board ") + name);
    return *found;
}

struct WholeWiring {
    const char* board;
    led::DisplayMode mode;
    led::Language language;
    std::vector<std::string> lines;
};

// Two whole texts: the Uno as the window shows it, and a bare chip in
// English without a sensor.
TEST(BoardWiring, ListsTheSensorAndEachRowWithItsResistor)
{
    const std::vector<WholeWiring> cases = {
        {"uno", led::DisplayMode::Measured, led::Language::Russian,
         {"Подключение к плате Arduino Uno:",
          "Датчик (Холла или оптический): выход — на D2 (PD2); когда проходит магнит или метка, он замыкает вход на "
          "GND. Подтяжку входа к питанию включает программа, так что выходу с открытым коллектором резистор не нужен.",
          "Светодиоды, каждый через свой резистор 220 Ом: от вывода через резистор к аноду, катод — на GND.",
          "Строка 1, верхняя (дальше всех от оси): D12 (PB4)", "Строка 2: D11 (PB3)", "Строка 3: D10 (PB2)",
          "Строка 4, средняя (на радиусе): D9 (PB1)", "Строка 5: D8 (PB0)", "Строка 6: D7 (PD7)",
          "Строка 7, нижняя (ближе всех к оси): D6 (PD6)"}},
        {"atmega8", led::DisplayMode::TypedSpeed, led::Language::English,
         {"Wiring to the ATmega8 in its 28-pin DIP package:",
          "Power: VCC to pins 7 and 20 (AVCC), GND to pins 8 and 22.",
          "No sensor: each pass is timed by the typed speed, and pin 4 (PD2) stays free.",
          "LEDs, a 220 Ω resistor each: from the pin through the resistor to the LED's anode, its cathode to GND.",
          "Row 1, top (farthest from the axis): pin 18 (PB4)", "Row 2: pin 17 (PB3)", "Row 3: pin 16 (PB2)",
          "Row 4, middle (at the radius): pin 15 (PB1)", "Row 5: pin 14 (PB0)", "Row 6: pin 13 (PD7)",
          "Row 7, bottom (nearest the axis): pin 12 (PD6)"}},
    };
    for (const WholeWiring& c : cases) {
        SCOPED_TRACE(c.board);
        EXPECT_EQ(led::boardWiring(board(c.board), c.mode, c.language), c.lines);
    }
}

// Every row of the table: a board by its D pins, whatever its chip, clock or
// bootloader; a bare chip by its DIP pins. The last seven lines are the rows.
TEST(BoardWiring, NamesEveryBoardsPinsAsItsBuilderFindsThem)
{
    const std::vector<std::string> boardPins = {"D2 (PD2)",  "D12 (PB4)", "D11 (PB3)", "D10 (PB2)",
                                                "D9 (PB1)",  "D8 (PB0)",  "D7 (PD7)",  "D6 (PD6)"};
    const std::vector<std::string> chipPins = {"pin 4 (PD2)",   "pin 18 (PB4)", "pin 17 (PB3)", "pin 16 (PB2)",
                                               "pin 15 (PB1)", "pin 14 (PB0)", "pin 13 (PD7)", "pin 12 (PD6)"};
    for (const led::BoardChoice& row : led::boards()) {
        SCOPED_TRACE(std::string(row.name));
        const std::vector<std::string> lines = led::boardWiring(row, led::DisplayMode::Measured, led::Language::English);
        const std::vector<std::string>& pins = led::isBareChip(row) ? chipPins : boardPins;
        ASSERT_GE(lines.size(), 9U);
        const std::size_t firstRow = lines.size() - 7;
        EXPECT_NE(lines[firstRow - 2].find("its output to " + pins[0] + ";"), std::string::npos) << lines[firstRow - 2];
        for (std::size_t i = 0; i < 7; ++i) {
            const std::string& line = lines[firstRow + i];
            EXPECT_EQ(line.substr(0, 6), "Row " + std::to_string(i + 1) + (i == 0 || i == 3 || i == 6 ? "," : ":"));
            EXPECT_TRUE(line.ends_with(": " + pins[i + 1])) << line;
        }
        EXPECT_NE(lines.front().find(led::isBareChip(row) ? std::string(led::chipOf(row).name) : std::string(row.english)),
                  std::string::npos)
            << lines.front();
    }
}

} // namespace
