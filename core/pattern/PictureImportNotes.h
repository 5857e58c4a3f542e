#pragma once
// What a front end says about a picture fitted to the grid: its scale, the
// parts left out past the grid and a shrink that lost most of the ink (see
// PictureImport). English in the command line's manner, one note for each
// fact, each with the scale, and none for a picture that fits and keeps its
// ink, so that scripts stay quiet; Russian in the import dialog's, the scale
// always with what was left out, and the lost ink apart.

#include "core/numbers/DecimalSeparator.h"
#include "core/pattern/PictureImport.h"
#include "core/sentences/Language.h"

#include <string>
#include <vector>

namespace led {

// The scale with what did not fit: "Масштаб 1 : 7,14 — 84 × 7 клеток; не
// поместились справа: 44 колонки." In English, the scale alone: "the picture
// is scaled to 84 x 7 cells, 7.14 pixels to a cell".
std::string pictureScaleNote(const PictureImport& result, Language language, const DecimalSeparator& separator);

// The sentence when most of the ink was lost; empty otherwise.
std::string pictureInkNote(const PictureImport& result, Language language);

// All the notes, one sentence each, without a program's name or a line end.
// In Russian: the scale note, then the ink note when there is one.
std::vector<std::string> pictureImportNotes(const PictureImport& result, Language language,
                                            const DecimalSeparator& separator);

} // namespace led
