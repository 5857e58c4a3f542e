#pragma once
// The line-for-line program (the code file's lines built by avr-gcc) on a
// simulated chip against the display model: the lit intervals of every row,
// pass by pass, must be the model's arcs in the same order, each start and
// length within the cycles the port writes take.
//
// Tolerance. The model times only the delays; on the chip each column also
// runs its statements: at most seven two-cycle sbi (one a lit cell) and two
// three-cycle clears (in, andi, out), 20 cycles, plus at most 4 for the loop's
// jump or the index wait's polling of PD2 (sbic, rjmp). So with kCyclesPerStep =
// 24:
// - a length may differ by one step;
// - a start in column c, measured from the pass's first lit start, may lag
//   by c + 1 steps;
// - a pass may outlast the model's by one step a column closing, plus one
//   for the closing block and one for the loop; the Arduino core's timer
//   interrupt, held off during a pass, may run between passes.
// Any real fault (a wrong bit, order or delay, a missing clear) is off by a
// whole column delay, hundreds of microseconds, far outside these.

#include "DisplayPasses.h"

#include "core/display/DisplayModel.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr double kCyclesPerStep = 24;

// The model's arcs of one pass in the order their LEDs light: by start, then
// by cell, the order of the statements in a column.
std::vector<led::LitArc> arcsInLightingOrder(const led::DisplayModel& model);

// Checks (with gtest's EXPECTs) one pass's intervals, in order of their
// starts, against the model's arcs, the model's times counted from offset
// (µs) on a clockHz clock; label names the pass in the failures.
void expectLineProgramPass(const std::vector<Interval>& pass, double offset, const led::DisplayModel& model,
                           std::uint32_t clockHz, const std::string& label);
