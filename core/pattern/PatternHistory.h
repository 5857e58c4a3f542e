#pragma once
// The undo history of a drawing: the pattern as it stands and every step
// before and after it. Every change is one step, and every step can be
// undone and redone: the history is unlimited, as a drawing of 280 cells
// costs 35 bytes a step. A new step after an undo drops the steps that were
// undone.

#include "core/pattern/LedPattern.h"

#include <vector>

namespace led {

class PatternHistory {
public:
    explicit PatternHistory(const LedPattern& start = {});

    const LedPattern& current() const noexcept { return current_; }

    // Makes next the pattern as one step; false, and no step, when nothing
    // changes.
    bool apply(const LedPattern& next);

    bool canUndo() const noexcept { return !done_.empty(); }
    bool canRedo() const noexcept { return !undone_.empty(); }
    // Both do nothing when there is nothing to take back or bring again.
    void undo();
    void redo();

private:
    LedPattern current_;
    std::vector<LedPattern> done_;   // the patterns before each step, oldest first
    std::vector<LedPattern> undone_; // the patterns after each undone step, the latest undo last
};

} // namespace led
