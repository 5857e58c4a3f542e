/*
 * Keeps two stacks of whole patterns around the current one: undo and redo each push the current
 * pattern onto one stack before taking the top of the other, so no step is lost.
 */
#include "core/pattern/PatternHistory.h"

namespace led {

PatternHistory::PatternHistory(const LedPattern& start) : current_(start) {}

bool PatternHistory::apply(const LedPattern& next)
{
    if (next == current_) return false;
    done_.push_back(current_);
    undone_.clear();
    current_ = next;
    return true;
}

void PatternHistory::undo()
{
    if (done_.empty()) return;
    undone_.push_back(current_);
    current_ = done_.back();
    done_.pop_back();
}

void PatternHistory::redo()
{
    if (undone_.empty()) return;
    done_.push_back(current_);
    current_ = undone_.back();
    undone_.pop_back();
}

} // namespace led
