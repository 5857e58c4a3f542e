// What the front ends say about an imported picture: the command line's
// English notes, one a fact, and the dialog's Russian scale line with its
// separate warning. The import's figures are set by hand.

#include "core/pattern/PictureImportNotes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using led::Language;
using led::PictureImport;

namespace {

// Builds the result of an import without any picture. pixelsPerCell is below 1 for an enlarged
// picture; litInk is the part of ink that fell in lit cells, so it should not exceed ink.
PictureImport imported(int columns, double pixelsPerCell, int columnsBeyond, int rowsBeyond, std::int64_t ink,
                       std::int64_t litInk)
{
    PictureImport result;
    // The height stays 7 even in the cases with rows beyond the grid: the notes repeat the figures
    // they are given, so these need not agree with one another.
    result.size = {.columns = columns, .rows = 7};
    result.pixelsPerCell = pixelsPerCell;
    result.columnsBeyondGrid = columnsBeyond;
    result.rowsBeyondGrid = rowsBeyond;
    result.inkPixels = ink;
    result.litInkPixels = litInk;
    return result;
}

struct NotesCase {
    std::string name;
    PictureImport result;
    Language language;
    // Goes into the scale figure, 7.14 or 7,14. It is given apart from the language, which does
    // not decide it.
    std::string separator;
    // Compared whole and in order: the scale with what was left out comes first, the lost ink
    // second.
    std::vector<std::string> notes;
};

class ImportNotes : public ::testing::TestWithParam<NotesCase> {};

TEST_P(ImportNotes, SayTheScaleWithWhatWasLeftOut)
{
    const NotesCase& c = GetParam();
    EXPECT_EQ(led::pictureImportNotes(c.result, c.language, led::DecimalSeparator(c.separator)), c.notes);
}

// The Russian scale is turned round for an enlarged picture: 0.25 pixels to a cell reads 4 : 1,
// since 1 / 0.25 = 4. The ink note appears at 49 of 100 pixels, below half, and not at 90 of 100.
// In English each note stands alone, so the second repeats the scale; in Russian the scale line is
// present even when there is nothing to warn of. Counts also choose the word form: 1 pixel but
// 7.14 pixels, 44 колонки but 1 строка.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportNotes,
    ::testing::Values(
        // A picture that fits and keeps its ink: quiet in English, the scale
        // alone in Russian.
        NotesCase{"FitsQuietlyInEnglish", imported(12, 4, 0, 0, 100, 90), Language::English, ".", {}},
        NotesCase{"FitsWithItsScaleInRussian", imported(12, 4, 0, 0, 100, 90), Language::Russian, ",",
                  {"Масштаб 1 : 4 — 12 × 7 клеток."}},
        NotesCase{"EnlargedInRussian", imported(21, 0.25, 0, 0, 10, 10), Language::Russian, ",",
                  {"Масштаб 4 : 1 — 21 × 7 клеток."}},
        NotesCase{"TooWideInEnglish", imported(84, 7.14, 44, 0, 100, 90), Language::English, ".",
                  {"the picture is scaled to 84 x 7 cells, 7.14 pixels to a cell; the 44 columns past the "
                   "grid's right edge are left out (--fit width fits them in)"}},
        NotesCase{"TooWideInRussian", imported(84, 7.14, 44, 0, 100, 90), Language::Russian, ",",
                  {"Масштаб 1 : 7,14 — 84 × 7 клеток; не поместились справа: 44 колонки."}},
        NotesCase{"RowsAndInkLostInEnglish", imported(40, 1, 0, 3, 100, 49), Language::English, ".",
                  {"the picture is scaled to 40 x 7 cells, 1 pixel to a cell; 3 rows above and below the grid "
                   "are left out (--fit height fits them in)",
                   "the picture is scaled to 40 x 7 cells, 1 pixel to a cell, and only 49% of its ink falls in "
                   "cells that light, less than half: its strokes are too thin at this size (a higher "
                   "--threshold lights more)"}},
        NotesCase{"RowsAndInkLostInRussian", imported(40, 1, 0, 1, 100, 49), Language::Russian, ",",
                  {"Масштаб 1 : 1 — 40 × 7 клеток; не поместились сверху и снизу: 1 строка.",
                   "При таком уменьшении рисунок теряется: в светящиеся клетки попало лишь 49 % тёмных пикселей, "
                   "меньше половины. Поднимите порог или впишите по высоте."}}),
    [](const auto& info) { return info.param.name; });

} // namespace
