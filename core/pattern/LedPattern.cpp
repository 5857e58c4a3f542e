/*
 * Maps cell numbers 1 … 280 to bits 0 … 279 of the bitset, with one range check that both reading
 * and writing a cell go through.
 */
#include "core/pattern/LedPattern.h"

#include <stdexcept>
#include <string>

namespace led {

namespace {

std::size_t bitOfCell(int k)
{
    if (k < 1 || k > kCellCount) throw std::out_of_range("no LED cell " + std::to_string(k));
    return static_cast<std::size_t>(k - 1);
}

} // namespace

bool LedPattern::isLit(int k) const { return cells_.test(bitOfCell(k)); }

void LedPattern::setLit(int k, bool lit) { cells_.set(bitOfCell(k), lit); }

int lastLitCell(const LedPattern& pattern)
{
    for (int k = kCellCount; k >= 1; --k) {
        if (pattern.isLit(k)) return k;
    }
    return 0;
}

} // namespace led
