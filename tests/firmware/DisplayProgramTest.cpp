// The display program's .hex, as the tool writes it (not built from the
// export), run on simavr with a simulated motor: index pulses driven on PD2
// at chosen times, and every LED edge recorded.
//
// Each pass is judged against the disc model as DisplayPasses.h tells.

#include "DisplayPasses.h"
#include "SimulatedChip.h"

#include "core/firmware/DisplayProgramModel.h"
#include "core/firmware/DisplayProgram.h"
#include "core/firmware/DisplayTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using led::DisplayMode;
using led::DisplaySettings;
using led::LedPattern;
using led::Rotation;

namespace {

constexpr double kRadiusMm = 50;
constexpr double kMicrosecondsPerMinute = 60e6;
constexpr double kPulseMicroseconds = 10;   // a Hall sensor's pulse, low this long
constexpr double kBounceMicroseconds = 20;
constexpr double kFirstPulseMicroseconds = 5000;

double turnMicroseconds(double rpm) { return kMicrosecondsPerMinute / rpm; }

struct MotorCase {
    std::string name;
    std::string mmcu = "atmega328p";
    std::uint32_t clockHz = 16'000'000;
    DisplayMode mode = DisplayMode::Measured;
    double typedRpm = 1500;
    double sensorAngle = 0;
    double radiusMm = kRadiusMm;
    Rotation rotation = Rotation::Clockwise;
    std::vector<double> pulses = {};  // µs since reset, real index pulses
    std::vector<double> bounces = {}; // µs, short extra pulses
    double endMicroseconds = 0;  // the run's end
    // Instead of pulses: this many turns of ten Timer1 wraps and a cycle,
    // from a few cycles before a wrap, so that pulses land while Timer1's
    // overflow handler begins and runs.
    int turnsOnTimer1Wraps = 0;
};

// Pulses with the turn times given, from kFirstPulseMicroseconds.
std::vector<double> pulsesOf(const std::vector<double>& turns)
{
    std::vector<double> pulses{kFirstPulseMicroseconds};
    for (const double turn : turns) pulses.push_back(pulses.back() + turn);
    return pulses;
}

std::vector<double> steadyTurns(double rpm, int count) { return std::vector<double>(static_cast<std::size_t>(count), turnMicroseconds(rpm)); }

MotorCase steady(std::string name, double rpm, int turns)
{
    MotorCase motor{.name = std::move(name)};
    motor.pulses = pulsesOf(steadyTurns(rpm, turns));
    motor.endMicroseconds = motor.pulses.back() + 2 * turnMicroseconds(rpm);
    return motor;
}

// The radius at which a column at 6000 rpm lasts a little (50 cycles) more
// than the shortest the program allows.
double shortestColumnRadius(std::uint32_t clockHz)
{
    const double columnCycles = led::shortestColumnMicroseconds(clockHz) * clockHz / 1e6 + 50;
    return 3.2 / 6.28 / (columnCycles / (turnMicroseconds(6000) * clockHz / 1e6));
}

std::vector<MotorCase> motorCases()
{
    std::vector<MotorCase> cases;
    cases.push_back(steady("constant 1500 rpm", 1500, 8));
    {
        std::vector<double> turns;
        for (int i = 0; i <= 60; ++i) turns.push_back(turnMicroseconds(1500 - 500.0 * i / 60));
        MotorCase motor{.name = "ramp from 1500 to 1000 rpm over 60 turns", .pulses = pulsesOf(turns)};
        motor.endMicroseconds = motor.pulses.back() + 2 * turns.back();
        cases.push_back(motor);
    }
    for (const double step : {1.1, 1 / 1.1}) {
        std::vector<double> turns = steadyTurns(1500, 4);
        for (int i = 0; i < 4; ++i) turns.push_back(turns.front() * step);
        MotorCase motor{.name = step > 1 ? "a 10% step slower" : "a 10% step faster", .pulses = pulsesOf(turns)};
        motor.endMicroseconds = motor.pulses.back() + 2 * turns.back();
        cases.push_back(motor);
    }
    {
        std::mt19937 random(27); // seeded: the same turns every run
        std::uniform_real_distribution<double> jitter(-0.005, 0.005);
        std::vector<double> turns;
        for (int i = 0; i < 20; ++i) turns.push_back(turnMicroseconds(1500) * (1 + jitter(random)));
        MotorCase motor{.name = "seeded jitter of 0.5% per turn", .pulses = pulsesOf(turns)};
        motor.endMicroseconds = motor.pulses.back() + 2 * turns.back();
        cases.push_back(motor);
    }
    cases.push_back(steady("300 rpm", 300, 4));
    // The first pulse's 30 ms blink ends as the second pulse comes.
    cases.push_back(steady("2000 rpm, the power-up blink ending at the next pulse", 2000, 8));
    cases.push_back(steady("6000 rpm", 6000, 20));
    {
        MotorCase motor = steady("the shortest column at 6000 rpm", 6000, 10);
        motor.radiusMm = shortestColumnRadius(motor.clockHz);
        cases.push_back(motor);
    }
    {
        MotorCase motor = steady("a 20 us bounce 300 us after a pulse", 1500, 6);
        motor.bounces = {motor.pulses[2] + 300, motor.pulses[4] + 300};
        cases.push_back(motor);
    }
    {
        MotorCase motor = steady("a bounce a fifth into a turn", 1500, 6);
        motor.bounces = {motor.pulses[3] + turnMicroseconds(1500) / 5};
        cases.push_back(motor);
    }
    {
        MotorCase motor = steady("one missing pulse", 1500, 10);
        motor.pulses.erase(motor.pulses.begin() + 4);
        cases.push_back(motor);
    }
    {
        // slower by 30% a turn, past 240 rpm, then no more pulses
        std::vector<double> turns = steadyTurns(1500, 3);
        while (turns.back() < turnMicroseconds(200)) turns.push_back(turns.back() * 1.3);
        MotorCase motor{.name = "the motor stopping", .pulses = pulsesOf(turns)};
        motor.endMicroseconds = motor.pulses.back() + 3 * turns.back();
        cases.push_back(motor);
    }
    cases.push_back(MotorCase{.name = "no pulse after power-up", .endMicroseconds = 100'000});
    {
        MotorCase motor = steady("a sensor angle of 200 degrees", 1500, 6);
        motor.sensorAngle = 200;
        cases.push_back(motor);
    }
    {
        MotorCase motor = steady("the bar turning the other way", 1500, 6);
        motor.rotation = Rotation::Anticlockwise;
        cases.push_back(motor);
    }
    {
        MotorCase motor = steady("a 15 cm bar at 1500 rpm", 1500, 8);
        motor.radiusMm = 150;
        cases.push_back(motor);
    }
    {
        // A column of 407.6 cycles.
        MotorCase motor = steady("a 20 cm bar at 6000 rpm", 6000, 20);
        motor.radiusMm = 200;
        motor.typedRpm = 6000;
        cases.push_back(motor);
    }
    {
        // Drawn for 3000 rpm, which a 40 cm bar shows at 16 MHz; then
        // turned faster than its fastest, some 3800 rpm: dark, never smeared.
        std::vector<double> turns = steadyTurns(3000, 6);
        for (const double turn : steadyTurns(6000, 10)) turns.push_back(turn);
        MotorCase motor{.name = "a 40 cm bar at 3000 rpm, then at 6000 rpm", .typedRpm = 3000, .radiusMm = 400,
                        .pulses = pulsesOf(turns)};
        motor.endMicroseconds = motor.pulses.back() + 2 * turns.back();
        cases.push_back(motor);
    }
    {
        // The sensor checked by hand: a blink a pulse, 0.5 to 2 s apart; a
        // bounce a millisecond after one of them is ignored.
        MotorCase motor{.name = "turned by hand", .pulses = pulsesOf({500'000, 1'300'000, 2'000'000, 700'000})};
        motor.bounces = {motor.pulses[2] + 1000};
        motor.endMicroseconds = motor.pulses.back() + 100'000;
        cases.push_back(motor);
    }
    cases.push_back(MotorCase{.name = "pulses on Timer1's wraps", .turnsOnTimer1Wraps = 40});
    {
        // The drawing's 30 columns take 350 degrees at radius 15.7 mm: at
        // 6000 rpm on a 1 MHz chip a column lasts 324 cycles, and the
        // handlers leave the main loop little of the turn to prepare the
        // next pass in.
        MotorCase motor = steady("a drawing round the turn at the shortest column, 1 MHz", 6000, 12);
        motor.clockHz = 1'000'000;
        motor.radiusMm = 3.2 * 30 * 360 / (6.28 * 350);
        // the chip takes some 5 ms at 1 MHz to start
        constexpr double kLater = 20'000;
        for (double& pulse : motor.pulses) pulse += kLater;
        motor.endMicroseconds += kLater;
        cases.push_back(motor);
    }
    for (const auto& [mmcu, clock] : {std::pair{"atmega8", 16'000'000U}, std::pair{"atmega88", 8'000'000U},
                                      std::pair{"atmega168", 20'000'000U}, std::pair{"atmega328p", 12'000'000U}}) {
        MotorCase motor{.name = std::string(mmcu) + " at " + std::to_string(clock / 1'000'000) + " MHz, shortest column"};
        motor.mmcu = mmcu;
        motor.clockHz = clock;
        // 6000 rpm at the radius that gives the column time its chip and
        // clock allow, and a little more
        motor.pulses = pulsesOf(steadyTurns(6000, 10));
        motor.endMicroseconds = motor.pulses.back() + 2 * turnMicroseconds(6000);
        motor.radiusMm = shortestColumnRadius(clock);
        cases.push_back(motor);
    }
    for (const double rpm : {1500.0, 4321.5}) {
        MotorCase motor{.name = "typed speed " + std::to_string(static_cast<int>(rpm)) + " rpm", .mode = DisplayMode::TypedSpeed,
                        .typedRpm = rpm};
        motor.endMicroseconds = 12 * turnMicroseconds(rpm);
        cases.push_back(motor);
    }
    return cases;
}

const led::ChipChoice& chipOf(const std::string& mmcu)
{
    for (const led::ChipChoice& chip : led::chips())
        if (chip.mmcu == mmcu) return chip;
    throw std::runtime_error("no chip " + mmcu);
}

// Runs the motor; returns the falling edges' actual times (µs), the real
// pulses' and the bounces'.
std::vector<double> runMotor(SimulatedChip& chip, const MotorCase& motor)
{
    struct Level {
        double time;
        bool high;
    };
    std::vector<Level> levels;
    for (const double pulse : motor.pulses) {
        levels.push_back({pulse, false});
        levels.push_back({pulse + kPulseMicroseconds, true});
    }
    for (const double bounce : motor.bounces) {
        levels.push_back({bounce, false});
        levels.push_back({bounce + kBounceMicroseconds, true});
    }
    std::sort(levels.begin(), levels.end(), [](const Level& a, const Level& b) { return a.time < b.time; });
    std::vector<double> falls;
    for (const Level& level : levels) {
        chip.runUntil(level.time);
        if (!level.high) falls.push_back(chip.microsecondsOf(chip.cycle()));
        chip.setIndexPin(level.high);
    }
    chip.runUntil(motor.endMicroseconds);
    return falls;
}

// Timer1's overflow vector (avr-libc's TIMER1_OVF_vect_num).
int timer1OverflowVector(const std::string& mmcu) { return mmcu == "atmega8" ? 8 : 13; }

constexpr std::uint64_t kWrapCycles = 65536;

// The case with its pulses on Timer1's wraps, which the chip shows once it
// has run a while: each a cycle later after its wrap than the one before.
MotorCase onTimer1Wraps(SimulatedChip& chip, MotorCase motor)
{
    constexpr std::uint64_t kWrapsATurn = 10; // 1465 rpm at 16 MHz
    constexpr std::uint64_t kCyclesBeforeTheWrap = 8;
    chip.watchInterrupt(timer1OverflowVector(motor.mmcu));
    chip.runUntil(kFirstPulseMicroseconds);
    if (chip.interruptCycles().empty()) throw std::runtime_error("Timer1 has not wrapped");
    const std::uint64_t wrap = chip.interruptCycles().back() + kWrapCycles;
    for (int k = 0; k < motor.turnsOnTimer1Wraps; ++k) {
        const auto turns = static_cast<std::uint64_t>(k);
        motor.pulses.push_back(chip.microsecondsOf(wrap + turns * (kWrapsATurn * kWrapCycles + 1) - kCyclesBeforeTheWrap));
    }
    motor.endMicroseconds = motor.pulses.back() + chip.microsecondsOf(2 * kWrapsATurn * kWrapCycles);
    return motor;
}

// How many pulses came within cycles after a wrap.
long pulsesJustAfterWraps(const SimulatedChip& chip, std::uint32_t clockHz, const std::vector<double>& pulses,
                          std::uint64_t cycles)
{
    const std::vector<std::uint64_t>& wraps = chip.interruptCycles();
    return std::count_if(pulses.begin(), pulses.end(), [&](double pulse) {
        const auto cycle = static_cast<std::uint64_t>(std::llround(pulse * 1e-6 * clockHz));
        return std::any_of(wraps.begin(), wraps.end(), [&](std::uint64_t wrap) { return cycle >= wrap && cycle - wrap <= cycles; });
    });
}

class DisplayProgramOnChip : public testing::TestWithParam<MotorCase> {};

TEST_P(DisplayProgramOnChip, LightsEachTurnAtTheDrawingsAngles)
{
    const MotorCase& motor = GetParam();
    const LedPattern pattern = testDrawing();
    DisplaySettings settings;
    settings.chip = &chipOf(motor.mmcu);
    settings.clockHz = motor.clockHz;
    settings.mode = motor.mode;
    settings.typedRpm = motor.typedRpm;
    settings.radiusMm = motor.radiusMm;
    settings.sensorAngleDegrees = motor.sensorAngle;
    settings.rotation = motor.rotation;
    const std::string hex = led::displayHex(pattern, settings);
    SimulatedChip chip(led::flashImage(led::readIntelHex(hex)), motor.mmcu, motor.clockHz);
    const MotorCase run = motor.turnsOnTimer1Wraps == 0 ? motor : onTimer1Wraps(chip, motor);

    const std::vector<double> pulses = runMotor(chip, run);
    const std::vector<Interval> intervals = litIntervals(chip.changes(), motor.clockHz, run.endMicroseconds);
    Passes passes = measuredPasses(pulses, settings, run.endMicroseconds);
    if (motor.mode == DisplayMode::TypedSpeed) {
        // The drawing takes 110°, and its column 0 lights row 0.
        passes = typedSpeedPasses(intervals, motor.typedRpm, run.endMicroseconds);
        ASSERT_FALSE(passes.starts.empty());
        settings.sensorAngleDegrees = 0;
    }
    EdgeErrors errors;
    judgePasses(passes, expectedArcs(pattern, settings), intervals, motor.clockHz,
                motor.mode == DisplayMode::Measured, errors);
    // Dark at the end: nothing left lit.
    for (const Interval& interval : intervals) EXPECT_LT(interval.end, run.endMicroseconds) << "row " << interval.row;
    if (motor.turnsOnTimer1Wraps != 0) {
        // The case's point: pulses while the overflow handler begins (its
        // vector's jump, sei and sbi) and while it runs on.
        constexpr long kFewest = 4;
        EXPECT_GE(pulsesJustAfterWraps(chip, motor.clockHz, pulses, 6), kFewest);
        EXPECT_GE(pulsesJustAfterWraps(chip, motor.clockHz, pulses, 20) - pulsesJustAfterWraps(chip, motor.clockHz, pulses, 6), kFewest);
    }
    medianEdgeCycles(errors);
    // The figures of BENCHMARKS.md.
    for (auto [edges, what] : {std::pair{&errors.cycles, "edges at steady speed"},
                               std::pair{&errors.pulseCycles, "edges at the pulse"},
                               std::pair{&errors.blinkCycles, "blink ends"}}) {
        if (edges->empty()) continue;
        std::sort(edges->begin(), edges->end());
        const double median = (*edges)[edges->size() / 2];
        std::printf("[ timing   ] %s: %zu %s, error median %.0f, worst %.0f cycles (%.3f, %.3f us)\n",
                    motor.name.c_str(), edges->size(), what, median, edges->back(), median * 1e6 / motor.clockHz,
                    edges->back() * 1e6 / motor.clockHz);
    }
}

std::string caseName(const testing::TestParamInfo<MotorCase>& info)
{
    std::string name;
    for (const char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Motors, DisplayProgramOnChip, testing::ValuesIn(motorCases()), caseName);

} // namespace
