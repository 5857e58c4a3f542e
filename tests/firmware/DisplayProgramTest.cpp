// The display program's .hex, as the tool writes it (not built from the
// export), run on simavr with a simulated motor: index pulses driven on PD2
// at chosen times, and every LED edge recorded.
//
// Each pass is judged against its own turn, the time from its pulse to the
// next: an interval that the drawing lights from angle a to angle b must
// start at a / 360 and end at b / 360 of that turn after the pulse. The
// program only knows the turn before, so the tolerance at angle x is
//   x / 360 × |this turn − the turn before| + kEdgeCycles,
// where kEdgeCycles gathers what moves an edge whatever the speed:
// - INT0's stamp lags the pulse by the interrupt's entry and the stub's
//   jump, push and load: on simavr the vector runs 1 or 2 cycles after the
//   pin falls (an outside edge may land up to 3 cycles late), and the count
//   is read some 8 cycles later, so the whole pass lags by about 10; when
//   Timer1's overflow handler is running as the pulse comes, the stamp
//   waits for it too, up to 30 cycles more;
// - the compare handler waits for the edge in a loop of up to 8 cycles and
//   then writes PORTB, and PORTD 2 cycles after it;
// - the timer's resolution is one cycle and the table's fixed-point times
//   lose less.
// That is under 55 cycles; kEdgeCycles allows 64. The one edge at the pulse
// itself (sensor angle 0: column 0 lit by INT0's handler once it has judged
// the turn) comes after the handler's prologue and checks, about 160 cycles
// as compiled: kPulseEdgeCycles allows 200. A wrong column, order or time is
// off by a column (1600 cycles at 1500 rpm and radius 50) or more.
//
// Which passes are lit follows the program's rules: not the first (it has no
// turn yet); dark after a turn outside kSlowestShownRpm ... kFastestShownRpm;
// and after a lit pass whose next pulse came later than one and a half turns
// (a missed pulse), the next pass only measures again.

#include "SimulatedChip.h"

#include "core/display/DisplayProgramModel.h"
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

constexpr double kEdgeCycles = 64;
constexpr double kPulseEdgeCycles = 200;
constexpr double kRadiusMm = 50;
constexpr double kMicrosecondsPerMinute = 60e6;
constexpr double kPulseMicroseconds = 10;   // a Hall sensor's pulse, low this long
constexpr double kBounceMicroseconds = 20;
constexpr double kTimeoutTurns = 1.5;       // display.c's timeout, in turns
constexpr double kFirstPulseMicroseconds = 5000;

double turnMicroseconds(double rpm) { return kMicrosecondsPerMinute / rpm; }

// 30 columns, 110° at radius 50: a diagonal, a top and bottom line and a
// few dots, so that every row has several intervals and neither end column
// is dark.
LedPattern testDrawing()
{
    LedPattern pattern;
    for (int column = 0; column < 30; ++column) {
        pattern.setLit(led::cellAt(column, column % led::kRowCount), true);
        if (column < 6 || column > 24) pattern.setLit(led::cellAt(column, 0), true);
        if (column % 5 == 0) pattern.setLit(led::cellAt(column, 6), true);
        if (column >= 10 && column < 14) pattern.setLit(led::cellAt(column, 3), true);
    }
    return pattern;
}

struct Interval {
    int row;
    double start; // µs since reset
    double end;
};

// What a pass lights, in degrees after its pulse: the disc model's arcs
// (modelDisplayProgram) of each row, with the arcs of neighbouring columns
// joined, as the program keeps an LED lit from one column into the next.
struct Arc {
    int row;
    double startDegrees;
    double endDegrees;
};

std::vector<Arc> expectedArcs(const LedPattern& pattern, const DisplaySettings& settings)
{
    // Far below a cycle of any turn; the model's column ends and starts differ by rounding alone.
    constexpr double kJoinedDegrees = 1e-9;
    const led::DisplayModel model = led::modelDisplayProgram(pattern, settings);
    const double turn = model.figures.turnMicroseconds;
    std::vector<Arc> columns;
    for (const led::LitArc& lit : model.arcs)
        columns.push_back({led::rowOfCell(lit.cell), lit.startMicroseconds / turn * 360, lit.endMicroseconds / turn * 360});
    std::sort(columns.begin(), columns.end(), [](const Arc& a, const Arc& b) {
        return a.row != b.row ? a.row < b.row : a.startDegrees < b.startDegrees;
    });
    std::vector<Arc> arcs;
    for (const Arc& column : columns) {
        if (!arcs.empty() && arcs.back().row == column.row &&
            std::abs(arcs.back().endDegrees - column.startDegrees) < kJoinedDegrees)
            arcs.back().endDegrees = column.endDegrees;
        else
            arcs.push_back(column);
    }
    std::sort(arcs.begin(), arcs.end(), [](const Arc& a, const Arc& b) {
        return a.startDegrees != b.startDegrees ? a.startDegrees < b.startDegrees : a.row < b.row;
    });
    return arcs;
}

std::vector<Interval> litIntervals(const SimulatedChip& chip, double endMicroseconds)
{
    std::vector<Interval> intervals;
    double on[led::kRowCount];
    std::fill(std::begin(on), std::end(on), -1.0);
    for (const PinChange& change : chip.changes()) {
        const double time = chip.microsecondsOf(change.cycle);
        if (change.lit) {
            on[change.row] = time;
        } else if (on[change.row] >= 0) {
            intervals.push_back({change.row, on[change.row], time});
            on[change.row] = -1;
        }
    }
    for (int row = 0; row < led::kRowCount; ++row)
        if (on[row] >= 0) intervals.push_back({row, on[row], endMicroseconds + 1e9}); // never closed
    std::sort(intervals.begin(), intervals.end(), [](const Interval& a, const Interval& b) {
        return a.start != b.start ? a.start < b.start : a.row < b.row;
    });
    return intervals;
}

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

// Runs the motor; returns the pulses' actual times (µs).
std::vector<double> runMotor(SimulatedChip& chip, const MotorCase& motor)
{
    struct Level {
        double time;
        bool high;
        bool realPulse;
    };
    std::vector<Level> levels;
    for (const double pulse : motor.pulses) {
        levels.push_back({pulse, false, true});
        levels.push_back({pulse + kPulseMicroseconds, true, false});
    }
    for (const double bounce : motor.bounces) {
        levels.push_back({bounce, false, false});
        levels.push_back({bounce + kBounceMicroseconds, true, false});
    }
    std::sort(levels.begin(), levels.end(), [](const Level& a, const Level& b) { return a.time < b.time; });
    std::vector<double> actual;
    for (const Level& level : levels) {
        chip.runUntil(level.time);
        if (level.realPulse) actual.push_back(chip.microsecondsOf(chip.cycle()));
        chip.setIndexPin(level.high);
    }
    chip.runUntil(motor.endMicroseconds);
    return actual;
}

// Which passes the program lights, by its rules.
std::vector<bool> litPasses(const std::vector<double>& pulses)
{
    const double slowest = turnMicroseconds(led::kSlowestShownRpm);
    const double fastest = turnMicroseconds(led::kFastestShownRpm);
    std::vector<bool> lit(pulses.size(), false);
    bool reference = !pulses.empty();
    for (std::size_t k = 1; k < pulses.size(); ++k) {
        const double turn = pulses[k] - pulses[k - 1];
        if (lit[k - 1] && turn > kTimeoutTurns * (pulses[k - 1] - pulses[k - 2])) reference = false;
        lit[k] = reference && turn >= fastest && turn <= slowest;
        reference = true;
    }
    return lit;
}

struct EdgeErrors {
    std::vector<double> cycles;      // |actual − ideal| of every edge at steady speed
    std::vector<double> pulseCycles; // the same of the edges at the pulse
};

void judgePasses(const std::vector<double>& pulses, const std::vector<bool>& lit, const std::vector<Arc>& arcs,
                 const std::vector<Interval>& intervals, double endMicroseconds, std::uint32_t clockHz, bool measured,
                 EdgeErrors& errors)
{
    const double cycleMicroseconds = 1e6 / clockHz;
    // A pass's first edge may come a little before its ideal start (the
    // typed mode's passes are whole cycles apart).
    const double slack = kEdgeCycles * cycleMicroseconds;
    for (std::size_t k = 0; k < pulses.size(); ++k) {
        const double from = pulses[k];
        const double to = k + 1 < pulses.size() ? pulses[k + 1] : endMicroseconds;
        std::vector<Interval> inPass;
        std::copy_if(intervals.begin(), intervals.end(), std::back_inserter(inPass),
                     [&](const Interval& i) { return i.start >= from - slack && i.start < to - slack; });
        SCOPED_TRACE("pass " + std::to_string(k) + " from " + std::to_string(from) + " us");
        if (!lit[k]) {
            EXPECT_TRUE(inPass.empty()) << inPass.size() << " intervals lit, the first at " << inPass.front().start;
            continue;
        }
        const double before = pulses[k] - pulses[k - 1];
        const double own = k + 1 < pulses.size() ? to - from : before;
        ASSERT_EQ(inPass.size(), arcs.size()) << [&] {
            std::string list;
            for (const Interval& i : inPass)
                list += std::to_string(i.row) + ": " + std::to_string(i.start) + " ... " + std::to_string(i.end) + "\n";
            return list;
        }();
        const auto check = [&](double degrees, double actual) {
            const double ideal = from + degrees / 360 * own;
            const bool atPulse = degrees == 0 && measured;
            const double tolerance =
                degrees / 360 * std::abs(own - before) + (atPulse ? kPulseEdgeCycles : kEdgeCycles) * cycleMicroseconds;
            EXPECT_NEAR(actual, ideal, tolerance) << "at " << degrees << " degrees";
            if (std::abs(own - before) < 1e-6 * own) (atPulse ? errors.pulseCycles : errors.cycles).push_back(std::abs(actual - ideal) / cycleMicroseconds);
        };
        // Intervals of one start are sorted by row, as the arcs are.
        for (std::size_t i = 0; i < arcs.size(); ++i) {
            EXPECT_EQ(inPass[i].row, arcs[i].row) << "interval " << i;
            check(arcs[i].startDegrees, inPass[i].start);
            check(arcs[i].endDegrees, inPass[i].end);
        }
    }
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

    std::vector<double> pulses = runMotor(chip, motor);
    const std::vector<Interval> intervals = litIntervals(chip, motor.endMicroseconds);
    std::vector<bool> lit = litPasses(pulses);
    double judgedEnd = motor.endMicroseconds;
    if (motor.mode == DisplayMode::TypedSpeed) {
        // Passes one typed turn apart from the first lit edge (column 0 lights
        // row 0), judged up to half a turn after the last start: the drawing
        // takes 110°.
        ASSERT_FALSE(intervals.empty());
        const double turn = turnMicroseconds(motor.typedRpm);
        for (double start = intervals.front().start; start + turn / 2 < motor.endMicroseconds; start += turn)
            pulses.push_back(start);
        judgedEnd = pulses.back() + turn / 2;
        pulses.insert(pulses.begin(), pulses.front() - turn); // the turn before the first pass
        lit.assign(pulses.size(), true);
        lit[0] = false;
        settings.sensorAngleDegrees = 0;
    }
    EdgeErrors errors;
    judgePasses(pulses, lit, expectedArcs(pattern, settings), intervals, judgedEnd, motor.clockHz,
                motor.mode == DisplayMode::Measured, errors);
    // Dark at the end: nothing left lit.
    for (const Interval& interval : intervals) EXPECT_LT(interval.end, motor.endMicroseconds) << "row " << interval.row;
    // The figures of BENCHMARKS.md.
    for (auto [edges, what] : {std::pair{&errors.cycles, "edges"}, std::pair{&errors.pulseCycles, "edges at the pulse"}}) {
        if (edges->empty()) continue;
        std::sort(edges->begin(), edges->end());
        const double median = (*edges)[edges->size() / 2];
        std::printf("[ timing   ] %s: %zu %s at steady speed, error median %.0f, worst %.0f cycles (%.3f, %.3f us)\n",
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
