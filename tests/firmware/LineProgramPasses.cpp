/*
 * Puts the model's arcs in the order the chip lights them, then compares them one by one with a
 * pass's measured intervals.
 */
#include "LineProgramPasses.h"

#include "core/pattern/LedPattern.h"

#include <gtest/gtest.h>

#include <algorithm>

std::vector<led::LitArc> arcsInLightingOrder(const led::DisplayModel& model)
{
    std::vector<led::LitArc> arcs = model.arcs;
    // Stable, so arcs that start together keep their order in model.arcs.
    std::ranges::stable_sort(arcs, {}, &led::LitArc::startMicroseconds);
    return arcs;
}

void expectLineProgramPass(const std::vector<Interval>& pass, double offset, const led::DisplayModel& model,
                           std::uint32_t clockHz, const std::string& label)
{
    // Cycles to microseconds: 24 cycles at 16 MHz are 1.5.
    const auto cycles = [&](double count) { return count * 1e6 / clockHz; };
    const std::vector<led::LitArc> arcs = arcsInLightingOrder(model);
    // Ends this function on a mismatch, which keeps pass[i] in range below.
    ASSERT_EQ(pass.size(), arcs.size()) << label;
    for (std::size_t i = 0; i < arcs.size(); ++i) {
        const led::LitArc& arc = arcs[i];
        const Interval& lit = pass[i];
        const int column = led::columnOfCell(arc.cell);
        EXPECT_EQ(lit.row, led::rowOfCell(arc.cell)) << label << ", cell " << arc.cell;
        // Lag adds up over columns: column 2 is allowed 72 cycles, 4.5 µs at 16 MHz.
        EXPECT_NEAR(lit.start - offset, arc.startMicroseconds, cycles((column + 1) * kCyclesPerStep))
            << label << ", cell " << arc.cell;
        EXPECT_NEAR(lit.end - lit.start, arc.endMicroseconds - arc.startMicroseconds, cycles(kCyclesPerStep))
            << label << ", cell " << arc.cell;
    }
}
