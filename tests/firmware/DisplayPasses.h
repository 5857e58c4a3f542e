#pragma once
// The display program's passes on a simulated chip against the disc model
// (modelDisplayProgram): the LED edges recorded there, gathered into lit
// intervals, must light the model's arcs at the model's angles of each turn.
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

#include "LedPinWatch.h"

#include "core/firmware/DisplayTable.h"
#include "core/pattern/LedPattern.h"

#include <cstdint>
#include <vector>

inline constexpr double kEdgeCycles = 64;
inline constexpr double kPulseEdgeCycles = 200;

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

// The passes to judge: their starts (µs, the pulses in the measured mode),
// which of them the program lights, and the end of the last one.
struct Passes {
    std::vector<double> starts;
    std::vector<bool> lit;
    double end = 0;
};

// The measured mode's passes, one a pulse, lit by the program's rules.
Passes measuredPasses(const std::vector<double>& pulses, double endMicroseconds);

// The typed-speed mode's passes: one typed turn apart from the first lit
// edge (so the drawing's first column must light an LED), up to half a turn
// after the last start, as a drawing of up to half a turn is judged whole.
// The first start is the turn before the first pass, dark. Judge them with
// the arcs of a sensor angle of 0. Empty when nothing was lit.
Passes typedSpeedPasses(const std::vector<Interval>& intervals, double typedRpm, double endMicroseconds);

struct EdgeErrors {
    std::vector<double> cycles;      // |actual − ideal| of every edge at steady speed
    std::vector<double> pulseCycles; // the same of the edges at the pulse
};

// Checks (with gtest's EXPECTs) that every lit pass lights arcs, and only
// those, within the tolerances above, and that the dark passes light
// nothing; measured says whether column 0 may be lit by the pulse's handler.
void judgePasses(const Passes& passes, const std::vector<Arc>& arcs, const std::vector<Interval>& intervals,
                 std::uint32_t clockHz, bool measured, EdgeErrors& errors);
