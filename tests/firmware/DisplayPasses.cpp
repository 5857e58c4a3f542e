/*
 * Turns recorded pin changes into lit intervals and judges them against the arcs the disc model
 * predicts. litIntervals gives what was seen and expectedArcs what should be seen; measuredPasses
 * or typedSpeedPasses then says when each pass starts and what it shows. judgePasses brings the
 * three together, pairing intervals with arcs by index, which works because both lists are sorted
 * by start and then row. It adds the edge errors to an EdgeErrors that the caller keeps, from
 * which medianEdgeCycles takes its figure.
 */
#include "DisplayPasses.h"

#include "core/firmware/DisplayProgramModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace {

constexpr double kMicrosecondsPerMinute = 60e6;
constexpr double kTimeoutTurns = 1.5; // display.c's timeout, in turns

double turnMicroseconds(double rpm) { return kMicrosecondsPerMinute / rpm; }

} // namespace

led::LedPattern testDrawing()
{
    led::LedPattern pattern;
    for (int column = 0; column < 30; ++column) {
        // The diagonal lights an LED in each column, column 0 included, which typedSpeedPasses
        // needs to find the first pass's start.
        pattern.setLit(led::cellAt(column, column % led::kRowCount), true);
        if (column < 6 || column > 24) pattern.setLit(led::cellAt(column, 0), true);
        if (column % 5 == 0) pattern.setLit(led::cellAt(column, 6), true);
        if (column >= 10 && column < 14) pattern.setLit(led::cellAt(column, 3), true);
    }
    return pattern;
}

std::vector<Interval> litIntervals(const std::vector<PinChange>& changes, std::uint32_t clockHz,
                                   double endMicroseconds)
{
    std::vector<Interval> intervals;
    double on[led::kRowCount];
    // -1 marks a dark row, since 0 is a valid start time.
    std::fill(std::begin(on), std::end(on), -1.0);
    for (const PinChange& change : changes) {
        // Cycle 320 of a 16 MHz clock is 20 µs.
        const double time = static_cast<double>(change.cycle) * 1e6 / clockHz;
        if (change.lit) {
            // The interval is pushed when the row goes dark. A dark change for a row that is not
            // lit adds nothing.
            on[change.row] = time;
        } else if (on[change.row] >= 0) {
            intervals.push_back({change.row, on[change.row], time});
            on[change.row] = -1;
        }
    }
    // The end lies 1000 seconds past the recording, so no edge tolerance can accept it.
    for (int row = 0; row < led::kRowCount; ++row)
        if (on[row] >= 0) intervals.push_back({row, on[row], endMicroseconds + 1e9}); // never closed
    // Intervals were added in the order they ended, but judgePasses needs them in the order they
    // started.
    std::sort(intervals.begin(), intervals.end(), [](const Interval& a, const Interval& b) {
        return a.start != b.start ? a.start < b.start : a.row < b.row;
    });
    return intervals;
}

std::vector<Arc> expectedArcs(const led::LedPattern& pattern, const led::DisplaySettings& settings)
{
    // Far below a cycle of any turn; the model's column ends and starts differ by rounding alone.
    constexpr double kJoinedDegrees = 1e-9;
    const led::DisplayModel model = led::modelDisplayProgram(pattern, settings);
    const double turn = model.figures.turnMicroseconds;
    std::vector<Arc> columns;
    for (const led::LitArc& lit : model.arcs)
        columns.push_back({led::rowOfCell(lit.cell), lit.startMicroseconds / turn * 360, lit.endMicroseconds / turn * 360});
    // Sorting by row first puts a row's neighbouring columns next to each other, so one look at
    // the last arc is enough to join them: 0 to 4 and 4 to 8 degrees become 0 to 8.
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

Passes measuredPasses(const std::vector<double>& pulses, const led::DisplaySettings& settings, double endMicroseconds)
{
    const double slowest = turnMicroseconds(led::kSlowestShownRpm);
    // Limits are compared as times, so the fastest speed is the smallest one: 1500 rpm is a turn
    // of 40000 µs.
    const double fastest = turnMicroseconds(led::fastestShownRpm(settings.radiusMm, settings.clockHz));
    Passes passes;
    passes.end = endMicroseconds;
    passes.blinkMicroseconds = led::kSensorBlinkMilliseconds * 1000;
    bool haveLast = false;
    bool trusted = false; // the last turn was in range, no pulse missed: it times the next pass
    double last = 0;
    double lastTurn = 0;
    double bounce = 0;
    for (const double pulse : pulses) {
        const double turn = pulse - last;
        // A bounce leaves last as it is, so the next turn is still measured from the last pulse
        // that counted.
        if (haveLast && turn < bounce) continue;
        // The first pulse has no turn before it, and the value computed from last = 0 means
        // nothing; haveLast makes it a blink.
        const bool slow = !haveLast || turn > slowest;
        // After steady turns of 40000 µs, one of 80000 exceeds 60000 and counts as missed. If it
        // is still in range, its pass is dark, the next is dark too because trusted is now false,
        // and the one after is drawn.
        const bool missed = trusted && turn > kTimeoutTurns * lastTurn;
        const bool inRange = !slow && turn >= fastest;
        passes.starts.push_back(pulse);
        passes.blinks.push_back(slow);
        // trusted still speaks of the turn before this one here, so it must be read before it is
        // updated below.
        passes.lit.push_back(inRange && trusted && !missed);
        // lastTurn is pushed before it is replaced, as a pass is timed with the turn before the
        // one ending at its pulse.
        passes.timedTurns.push_back(lastTurn);
        trusted = inRange && !missed;
        // After a trusted turn of 40000 µs, pulses within 10000 µs are ignored.
        bounce = (trusted ? turn : fastest) / 4;
        last = pulse;
        lastTurn = turn;
        haveLast = true;
    }
    return passes;
}

Passes typedSpeedPasses(const std::vector<Interval>& intervals, double typedRpm, double endMicroseconds)
{
    Passes passes;
    passes.end = endMicroseconds;
    if (intervals.empty()) return passes;
    const double turn = turnMicroseconds(typedRpm);
    // A pass counts only if half a turn after its start was recorded. With turns of 40000 µs, a
    // first edge at 1000 and an end of 100000, the starts are 1000 and 41000; 81000 would need
    // 101000.
    for (double start = intervals.front().start; start + turn / 2 < endMicroseconds; start += turn)
        passes.starts.push_back(start);
    if (passes.starts.empty()) return passes;
    passes.end = passes.starts.back() + turn / 2;
    // The dark turn goes in before the other lists are sized from starts, so all of them have one
    // entry per pass.
    passes.starts.insert(passes.starts.begin(), passes.starts.front() - turn);
    passes.lit.assign(passes.starts.size(), true);
    passes.lit[0] = false;
    passes.blinks.assign(passes.starts.size(), false);
    passes.timedTurns.assign(passes.starts.size(), turn);
    return passes;
}

namespace {

std::string listOf(const std::vector<Interval>& intervals)
{
    std::string list;
    for (const Interval& i : intervals)
        list += std::to_string(i.row) + ": " + std::to_string(i.start) + " ... " + std::to_string(i.end) + "\n";
    return list;
}

// Row 0 alone from the pulse for the blink's time, or up to the next pulse
// that counts, whose handler darkens it.
void judgeBlink(const std::vector<Interval>& inPass, double from, double to, double blink, double cycleMicroseconds,
                EdgeErrors& errors)
{
    // A failure here leaves this function alone, and judgePasses goes on with the next pass.
    ASSERT_EQ(inPass.size(), 1U) << listOf(inPass);
    EXPECT_EQ(inPass[0].row, 0);
    EXPECT_NEAR(inPass[0].start, from, kPulseEdgeCycles * cycleMicroseconds) << "the blink's start";
    errors.pulseCycles.push_back(std::abs(inPass[0].start - from) / cycleMicroseconds);
    const bool whole = from + blink < to;
    // A blink cut short ends at the next pulse, so it gets the pulse's tolerance and stays out of
    // blinkCycles.
    const double end = whole ? from + blink : to;
    EXPECT_NEAR(inPass[0].end, end, (whole ? kBlinkEndCycles : kPulseEdgeCycles) * cycleMicroseconds)
        << "the blink's end";
    if (whole) errors.blinkCycles.push_back(std::abs(inPass[0].end - end) / cycleMicroseconds);
}

} // namespace

void judgePasses(const Passes& passes, const std::vector<Arc>& arcs, const std::vector<Interval>& intervals,
                 std::uint32_t clockHz, bool measured, EdgeErrors& errors)
{
    const std::vector<double>& pulses = passes.starts;
    const double cycleMicroseconds = 1e6 / clockHz;
    // A pass's first edge may come a little before its ideal start (the
    // typed mode's passes are whole cycles apart).
    const double slack = kEdgeCycles * cycleMicroseconds;
    for (std::size_t k = 0; k < pulses.size(); ++k) {
        const double from = pulses[k];
        const double to = k + 1 < pulses.size() ? pulses[k + 1] : passes.end;
        std::vector<Interval> inPass;
        // Both bounds move by the same slack, so an interval that starts 10 cycles before a pulse
        // belongs to that pulse's pass and to no other.
        std::copy_if(intervals.begin(), intervals.end(), std::back_inserter(inPass),
                     [&](const Interval& i) { return i.start >= from - slack && i.start < to - slack; });
        SCOPED_TRACE("pass " + std::to_string(k) + " from " + std::to_string(from) + " us");
        if (passes.blinks[k]) {
            judgeBlink(inPass, from, to, passes.blinkMicroseconds, cycleMicroseconds, errors);
            continue;
        }
        if (!passes.lit[k]) {
            EXPECT_TRUE(inPass.empty()) << inPass.size() << " intervals lit:\n" << listOf(inPass);
            continue;
        }
        const double timed = passes.timedTurns[k];
        // The last pass has no next pulse to measure its turn by, so the turn it is timed with
        // stands in.
        const double own = k + 1 < pulses.size() ? to - from : timed;
        // The loop below indexes inPass by arc, so a different count ends the judging here, later
        // passes included.
        ASSERT_EQ(inPass.size(), arcs.size()) << listOf(inPass);
        const auto check = [&](double degrees, double actual) {
            const double ideal = from + degrees / 360 * own;
            const bool atPulse = degrees == 0 && measured;
            // For an edge at 90 degrees of a 40400 µs turn timed with 40000, the ideal is 10100 µs
            // after the pulse and the tolerance 100 µs plus 16 cycles, or 101 µs at 16 MHz.
            const double tolerance =
                degrees / 360 * std::abs(own - timed) + (atPulse ? kPulseEdgeCycles : kEdgeCycles) * cycleMicroseconds;
            EXPECT_NEAR(actual, ideal, tolerance) << "at " << degrees << " degrees";
            // Only steady turns are recorded, since a change of speed would add its own error to
            // the median.
            if (std::abs(own - timed) < 1e-6 * own)
                (atPulse ? errors.pulseCycles : errors.cycles).push_back(std::abs(actual - ideal) / cycleMicroseconds);
        };
        // Intervals of one start are sorted by row, as the arcs are.
        for (std::size_t i = 0; i < arcs.size(); ++i) {
            EXPECT_EQ(inPass[i].row, arcs[i].row) << "interval " << i;
            check(arcs[i].startDegrees, inPass[i].start);
            check(arcs[i].endDegrees, inPass[i].end);
        }
    }
}

double medianEdgeCycles(const EdgeErrors& errors)
{
    if (errors.cycles.empty()) return 0;
    std::vector<double> sorted = errors.cycles;
    std::sort(sorted.begin(), sorted.end());
    // With an even count this is the upper of the two middle values: 1, 2, 3, 9 gives 3.
    const double median = sorted[sorted.size() / 2];
    EXPECT_LE(median, kMedianEdgeCycles) << "the median edge";
    return median;
}
