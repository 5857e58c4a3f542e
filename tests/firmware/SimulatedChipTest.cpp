// The firmware program built with avr-gcc and run on simavr, against the
// display model: the lit intervals of every row, pass by pass, must be the
// model's arcs in the same order, each start and length within the cycles
// the port writes take.
//
// Tolerances as LineProgramPasses.h derives them.

#include "LineProgramPasses.h"
#include "SimulatedChip.h"

#include "core/firmware/FirmwareProgram.h"
#include "host/process/HexBuild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include <unistd.h>

using led::FirmwareOptions;
using led::FirmwareTarget;
using led::LastColumn;
using led::PassStart;

namespace fs = std::filesystem;

namespace {

// wiring.c's timer 0 overflow handler with its entry and exit, and the call of loop().
constexpr double kArduinoCyclesBetweenPasses = 200;
// Time for the start-up code and setup() before the first pass.
constexpr double kStartUpMicroseconds = 1000;
// The closing block's two waits, delay_us(1421) and delay_ms(5).
constexpr double kClosingBlockMicroseconds = 1421 + 5000;
// A Hall sensor's pulse: low this long.
constexpr double kPulseMicroseconds = 10;

// A fresh folder, removed afterwards.
class BuildFolder {
public:
    BuildFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "chip-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        path_ = pattern;
    }
    ~BuildFolder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct ChipCase {
    std::string name;
    std::vector<int> litCells;
    FirmwareTarget target = FirmwareTarget::CProgram;
    std::string chip = "ATmega8";
    std::uint32_t clockHz = 16'000'000;
    LastColumn lastColumn = LastColumn::LitThroughClosingBlock;
    // Falling edges at INT0, in microseconds after start-up; none: free-running.
    std::vector<double> pulses = {};
    // With pulses: the ones that start a pass (the others come during one).
    std::vector<std::size_t> startingPulses = {};
};

void PrintTo(const ChipCase& c, std::ostream* os) { *os << c.name; }

class SimulatedChipRun : public ::testing::TestWithParam<ChipCase> {
protected:
    void SetUp() override
    {
        const ChipCase& c = GetParam();
        options_.target = c.target;
        options_.chip = led::findChip(c.chip);
        ASSERT_NE(options_.chip, nullptr);
        options_.clockHz = c.clockHz;
        options_.lastColumn = c.lastColumn;
        options_.start = c.pulses.empty() ? PassStart::FreeRunning : PassStart::IndexPulse;
        led::LedPattern pattern;
        for (int k : c.litCells) pattern.setLit(k, true);
        const led::FirmwareProgram program =
            led::writeFirmwareProgram("1500", "50", pattern, led::DecimalSeparator::dot(), options_);
        model_ = program.model;
        const led::HexBuild build = led::buildHexIn(folder_.path(), program.text, options_);
        ASSERT_EQ(build.outcome, led::HexBuildOutcome::Built) << build.messages;
        EXPECT_TRUE(build.hex.ends_with(":00000001FF\n") || build.hex.ends_with(":00000001FF\r\n"));
    }

    double cycles(double count) const { return count * 1e6 / options_.clockHz; }

    // One pass's intervals against the model's arcs, from offset on.
    void expectPass(const std::vector<Interval>& pass, double offset, const std::string& label) const
    {
        expectLineProgramPass(pass, offset, model_, options_.clockHz, label);
    }

    FirmwareOptions options_;
    led::DisplayModel model_;
    BuildFolder folder_;
};

TEST_P(SimulatedChipRun, LightsTheModelsArcs)
{
    const ChipCase& c = GetParam();
    SimulatedChip chip(folder_.path() / "firmware.elf", std::string(options_.chip->mmcu), options_.clockHz);
    const std::size_t perPass = model_.arcs.size();
    const double pass = model_.figures.passMicroseconds;
    if (c.pulses.empty()) {
        // Two whole passes and the start of a third.
        chip.runUntil(kStartUpMicroseconds + 2.5 * pass);
        const std::vector<Interval> lit = litIntervals(chip.changes(), options_.clockHz, chip.microsecondsOf(chip.cycle()));
        ASSERT_GE(lit.size(), 2 * perPass);
        const std::vector<led::LitArc> arcs = arcsInLightingOrder(model_);
        const double first = lit[0].start - arcs[0].startMicroseconds;
        const double second = lit[perPass].start - arcs[0].startMicroseconds;
        expectPass({lit.begin(), lit.begin() + static_cast<long>(perPass)}, first, "pass 1");
        expectPass({lit.begin() + static_cast<long>(perPass), lit.begin() + static_cast<long>(2 * perPass)}, second,
                   "pass 2");
        // One step a column closing, one for the closing block and one for the loop.
        const double closings = (pass - kClosingBlockMicroseconds) / static_cast<double>(model_.figures.columnMicroseconds);
        const double between = c.target == FirmwareTarget::ArduinoSketch ? kArduinoCyclesBetweenPasses : 0;
        EXPECT_GE(second - first, pass);
        EXPECT_LE(second - first, pass + cycles((closings + 2) * kCyclesPerStep + between));
        return;
    }
    // Index pulses: each pass starts at its pulse, and a pulse during a pass is not counted.
    double end = 0;
    for (double pulse : c.pulses) {
        chip.runUntil(kStartUpMicroseconds + pulse);
        chip.setIndexPin(false);
        chip.runUntil(kStartUpMicroseconds + pulse + kPulseMicroseconds);
        chip.setIndexPin(true);
        end = pulse;
    }
    chip.runUntil(kStartUpMicroseconds + end + 2 * pass);
    const std::vector<Interval> lit = litIntervals(chip.changes(), options_.clockHz, chip.microsecondsOf(chip.cycle()));
    ASSERT_EQ(lit.size(), c.startingPulses.size() * perPass) << "passes other than the pulses' ones";
    for (std::size_t p = 0; p < c.startingPulses.size(); ++p) {
        const double pulse = kStartUpMicroseconds + c.pulses[c.startingPulses[p]];
        expectPass({lit.begin() + static_cast<long>(p * perPass), lit.begin() + static_cast<long>((p + 1) * perPass)},
                   pulse, "pass on pulse " + std::to_string(c.startingPulses[p] + 1));
    }
}

// Forty columns, one cell each, the row going round; the last one smears.
std::vector<int> fortyColumns()
{
    std::vector<int> cells;
    for (int column = 0; column < led::kColumnCount; ++column) cells.push_back(column * 7 + column % 7 + 1);
    return cells;
}

std::vector<int> allCells()
{
    std::vector<int> cells(led::kCellCount);
    std::iota(cells.begin(), cells.end(), 1);
    return cells;
}

// At 1500 rpm and radius 50: 407 us a column. The worked example's pass is
// 407 + 1421 + 5000 = 6828 us.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimulatedChipRun,
    ::testing::Values(
        ChipCase{.name = "WorkedExampleOnTheATmega8", .litCells = {1, 3, 9}},
        ChipCase{.name = "WorkedExampleOnTheATmega88At8MHz", .litCells = {1, 3, 9}, .chip = "ATmega88",
                 .clockHz = 8'000'000},
        ChipCase{.name = "WorkedExampleOnTheATmega168", .litCells = {1, 3, 9}, .chip = "ATmega168"},
        ChipCase{.name = "WorkedExampleOnTheATmega328P", .litCells = {1, 3, 9}, .chip = "ATmega328P"},
        ChipCase{.name = "EveryCellLit", .litCells = allCells()},
        ChipCase{.name = "DarkColumnBetweenLitOnes", .litCells = {1, 6, 15, 20}},
        ChipCase{.name = "SmearedLastColumnClosed", .litCells = {1, 3, 9}, .lastColumn = LastColumn::Closed},
        ChipCase{.name = "OneColumn", .litCells = {1, 2, 3, 4, 5, 6, 7}},
        ChipCase{.name = "FortyColumns", .litCells = fortyColumns()},
        ChipCase{.name = "ArduinoSketchForAnUno", .litCells = {1, 3, 9}, .target = FirmwareTarget::ArduinoSketch,
                 .chip = "ATmega328P"},
        // The second pulse comes 2 ms into the first pass (6.8 ms long) and
        // is not counted; the third, after the pass, starts the second.
        ChipCase{.name = "IndexPulsesOnTheATmega8", .litCells = {1, 3, 9}, .pulses = {0, 2000, 9000},
                 .startingPulses = {0, 2}},
        ChipCase{.name = "IndexPulsesOnTheATmega328P", .litCells = {1, 3, 9}, .chip = "ATmega328P",
                 .pulses = {0, 6000, 7500, 20000}, .startingPulses = {0, 2, 3}}),
    [](const auto& info) { return info.param.name; });

} // namespace

namespace {

// A program the compiler refuses: no .hex, and its own messages say why.
TEST(HexBuild, ShowsTheCompilersMessagesWhenItFails)
{
    const led::HexBuild build = led::buildHex("int main(void) { return undeclared; }\n", FirmwareOptions{});
    EXPECT_EQ(build.outcome, led::HexBuildOutcome::Failed);
    EXPECT_TRUE(build.hex.empty());
    EXPECT_NE(build.messages.find("undeclared"), std::string::npos) << build.messages;
    EXPECT_NE(build.messages.find("error"), std::string::npos) << build.messages;
}

} // namespace
