#pragma once
// Expected grids written as text art, as the pattern reader takes them.

#include <string>

// Text art of 7 rows: row (at most 40 characters, padded with ".") in rows
// firstRow to lastRow, dark rows elsewhere.
inline std::string artRows(const std::string& row, int firstRow = 0, int lastRow = 6)
{
    std::string art;
    for (int r = 0; r < 7; ++r) {
        const std::string shown = r >= firstRow && r <= lastRow ? row : "";
        art += shown + std::string(40 - shown.size(), '.') + "\n";
    }
    return art;
}
