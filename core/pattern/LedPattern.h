#pragma once
// The image drawn by the spinning bar: 7 rows by 40 columns of cells, each
// lit or dark. Cells are numbered 1 ... 280 column by column, seven to a
// column from the top: cell k lies in column (k - 1) / 7 and row (k - 1) % 7.

#include <bitset>

namespace led {

inline constexpr int kRowCount = 7;     // LEDs on the bar
inline constexpr int kColumnCount = 40; // columns in the window's grid
inline constexpr int kCellCount = kRowCount * kColumnCount;

// Column (0 = leftmost) and row (0 = top) of cell k.
constexpr int columnOfCell(int k) { return (k - 1) / kRowCount; }
constexpr int rowOfCell(int k) { return (k - 1) % kRowCount; }
// The number of the cell in column c and row r.
constexpr int cellAt(int column, int row) { return column * kRowCount + row + 1; }
// True for the bottom cell of a column, after which the column is closed.
constexpr bool isLastCellOfColumn(int k) { return k % kRowCount == 0; }

class LedPattern {
public:
    // Cell numbers outside 1 ... 280 throw std::out_of_range.
    bool isLit(int k) const;
    void setLit(int k, bool lit);

    friend bool operator==(const LedPattern&, const LedPattern&) = default;

private:
    std::bitset<kCellCount> cells_;
};

// The highest lit cell number, 0 when every cell is dark.
int lastLitCell(const LedPattern& pattern);

} // namespace led
