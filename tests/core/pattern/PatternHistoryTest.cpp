/*
 * Checks the undo and redo history of a pattern editor. Each applied pattern becomes the current
 * one, undo and redo walk back and forth over the steps, and applying after an undo cuts off the
 * steps ahead.
 */
#include "core/pattern/PatternHistory.h"

#include <gtest/gtest.h>

namespace {

led::LedPattern withCell(int k)
{
    led::LedPattern pattern;
    pattern.setLit(k, true);
    return pattern;
}

TEST(PatternHistory, UndoesAndRedoesEveryStepInOrder)
{
    led::PatternHistory history;
    EXPECT_FALSE(history.canUndo());
    // More steps than any fixed limit a history might keep.
    constexpr int kSteps = 5000;
    // Neighbouring steps light different cells, also where the number wraps (step 279 lights cell
    // 280, step 280 cell 1), so each apply is a real change and returns true.
    for (int step = 1; step <= kSteps; ++step) EXPECT_TRUE(history.apply(withCell(step % led::kCellCount + 1)));
    for (int step = kSteps; step >= 1; --step) {
        ASSERT_EQ(history.current(), withCell(step % led::kCellCount + 1)) << step;
        ASSERT_TRUE(history.canUndo());
        history.undo();
    }
    EXPECT_EQ(history.current(), led::LedPattern{});
    EXPECT_FALSE(history.canUndo());
    history.undo(); // nothing left: no change
    EXPECT_EQ(history.current(), led::LedPattern{});
    history.redo();
    history.redo();
    // Step 2 lit cell 2 + 1 = 3.
    EXPECT_EQ(history.current(), withCell(3));
}

TEST(PatternHistory, NoChangeIsNoStepAndANewStepDropsTheUndoneOnes)
{
    led::PatternHistory history(withCell(1));
    EXPECT_FALSE(history.apply(withCell(1)));
    EXPECT_FALSE(history.canUndo());
    history.apply(withCell(2));
    history.apply(withCell(3));
    history.undo();
    EXPECT_TRUE(history.canRedo());
    history.apply(withCell(4));
    EXPECT_FALSE(history.canRedo());
    history.redo();
    EXPECT_EQ(history.current(), withCell(4));
    // Leads from 4 straight to 2, as 3 was dropped.
    history.undo();
    EXPECT_EQ(history.current(), withCell(2));
}

} // namespace
