#pragma once
// The display program's passes on a simulated chip against the disc model
// (modelDisplayProgram): the LED edges recorded there, gathered into lit
// intervals, must light the model's arcs at the model's angles of each turn.
//
// Each pass is judged against its own turn, the time from its pulse to the
// next: an interval that the drawing lights from angle a to angle b must
// start at a / 360 and end at b / 360 of that turn after the pulse. The
// program times a pass with the turn before the one that ends at its pulse
// (it prepares the pass while the pass before is drawn), so the tolerance at
// angle x is
//   x / 360 × |this turn − the turn it is timed with| + kEdgeCycles,
// where kEdgeCycles gathers what moves an edge whatever the speed, as
// display.c counts its cycles:
// - INT0's stamp and a column's port write each come a fixed number of
//   cycles after the pulse or the compare match (STAMP_CYCLES,
//   MATCH_TO_PORT_CYCLES), which the program takes off; what is left is the
//   instruction the chip is in when the pulse or the match comes, which
//   delays the interrupt by up to 3 cycles, for the stamp and for the edge;
// - a column's time is rounded to a whole cycle (half a cycle), and PORTD is
//   written a cycle after PORTB;
// - Timer1's overflow handler lets every other interrupt in after its
//   vector's jump, sei and sbi, 6 cycles: once a wrap it may delay a stamp
//   (so its whole pass) or an edge by that.
// That is at most 3 + 3 + 1 + 1 + 6 = 14 cycles: kEdgeCycles allows 16 (a
// microsecond at 16 MHz). Without a wrap near, only the two instructions are
// left: the median of a case's edges is within kMedianEdgeCycles.
//
// The edges at the pulse itself (sensor angle 0: column 0 lit by INT0's
// stub; and a blink's start) come after the stub's fixed cycles, which
// nothing takes off: PORTB is written 25 cycles after the pulse, PORTD 28
// (a cycle less on the 8 KB chips), and the instruction (3) and the overflow
// handler (6) add up to 37: kPulseEdgeCycles allows 40. A blink's end is
// the main loop's, as compiled: it waits on Timer1 in a loop of 28 cycles
// and darkens 48 cycles after the loop's last read, and Timer1's overflow
// handler (25) and an ignored bounce (22) may come between: up to 122 cycles
// late (8 µs at 16 MHz, nothing to the eye), which kBlinkEndCycles allows. A
// blink that the next pulse ends is that pulse's edge.
//
// Left out, and kept clear of by the motor table: a bounce that INT0
// ignores holds interrupts for up to 22 cycles, and delays an edge it meets;
// a pulse that comes while a column's handler runs (only when the drawing
// ends at the next pulse) is stamped when the handler ends; and a turn
// within some 30 cycles of a limit (the bounce's, the fastest, the slowest)
// may go either way. A wrong column, order or time is off by a column (320
// cycles at the least) or more.
//
// Which pulses count and what their passes show follows the program's rules
// (display.c), on the times between the pulses that count:
// - a pulse sooner than a quarter of the last turn (of the fastest turn
//   shown, when the last turn was out of range) is a bounce: ignored;
// - no pulse before it (the first after power-up) or a turn slower than
//   kSlowestShownRpm: a blink of row 0 from the pulse for
//   kSensorBlinkMilliseconds, ended sooner by the next pulse that counts;
// - a turn faster than the fastest shown (fastestShownRpm): dark;
// - a turn in range: drawn when the turn before it was in range too and no
//   pulse was missed before that (a turn longer than one and a half of the
//   one before it follows a missed pulse: it is dark, and its own length
//   is not trusted); dark otherwise. A drawn pass is timed with the turn
//   before the one it follows (the program prepares the pass during the turn
//   before), so the first drawn pass after power-up or a gap is the third
//   pulse's.
#include "LedPinWatch.h"

#include "core/firmware/DisplayTable.h"
#include "core/pattern/LedPattern.h"

#include <cstdint>
#include <vector>

inline constexpr double kEdgeCycles = 16;
inline constexpr double kMedianEdgeCycles = 6;
inline constexpr double kPulseEdgeCycles = 40;
inline constexpr double kBlinkEndCycles = 128;

// 30 columns, 110° at radius 50: a diagonal, a top and bottom line and a
// few dots, so that every row has several intervals and neither end column
// is dark.
led::LedPattern testDrawing();

struct Interval {
    int row;
    double start; // µs
    double end;
};

// The rows' lit intervals, by start and then row, from pin changes at
// cycles of a clockHz clock; one still lit is given an end far past
// endMicroseconds.
std::vector<Interval> litIntervals(const std::vector<PinChange>& changes, std::uint32_t clockHz,
                                   double endMicroseconds);

// What a pass lights, in degrees after its pulse: the disc model's arcs
// (modelDisplayProgram) of each row, with the arcs of neighbouring columns
// joined, as the program keeps an LED lit from one column into the next.
struct Arc {
    int row;
    double startDegrees;
    double endDegrees;
};

std::vector<Arc> expectedArcs(const led::LedPattern& pattern, const led::DisplaySettings& settings);

// The passes to judge: their starts (µs, the pulses that count in the
// measured mode), what each shows, the turn a drawn one is timed with, and
// the end of the last one.
struct Passes {
    std::vector<double> starts;
    std::vector<bool> lit;          // drawn
    std::vector<bool> blinks;       // the sensor check's blink
    std::vector<double> timedTurns; // µs: the turn a drawn pass is timed with
    double end = 0;
    double blinkMicroseconds = 0;
};

// The measured mode's passes for these pulses (µs, bounces among them), by
// the program's rules for the settings' radius and clock.
Passes measuredPasses(const std::vector<double>& pulses, const led::DisplaySettings& settings,
                      double endMicroseconds);

// The typed-speed mode's passes: one typed turn apart from the first lit
// edge (so the drawing's first column must light an LED), up to half a turn
// after the last start, as a drawing of up to half a turn is judged whole.
// The first start is the turn before the first pass, dark. Judge them with
// the arcs of a sensor angle of 0. Empty when nothing was lit.
Passes typedSpeedPasses(const std::vector<Interval>& intervals, double typedRpm, double endMicroseconds);

struct EdgeErrors {
    std::vector<double> cycles;      // |actual − ideal| of every edge at steady speed
    std::vector<double> pulseCycles; // the same of the edges at the pulse (column 0 or a blink's start)
    std::vector<double> blinkCycles; // the same of the blinks' ends
};

// Checks (with gtest's EXPECTs) that every drawn pass lights arcs, and only
// those, within the tolerances above, that every blink lights row 0 alone
// for its time, and that the dark passes light nothing; measured says
// whether column 0 may be lit by the pulse's handler.
void judgePasses(const Passes& passes, const std::vector<Arc>& arcs, const std::vector<Interval>& intervals,
                 std::uint32_t clockHz, bool measured, EdgeErrors& errors);

// The median of errors' edges at steady speed, and checks it against
// kMedianEdgeCycles; 0 with no edges.
double medianEdgeCycles(const EdgeErrors& errors);
