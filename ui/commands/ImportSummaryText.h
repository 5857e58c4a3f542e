#pragma once
// The import dialog's words about what the import did: the scale, the parts
// left out past the grid, and the warning when the shrink lost most of the
// ink (see PictureImport): the core's Russian notes, numbers with the user's
// separator.

#include "core/numbers/DecimalSeparator.h"
#include "core/pattern/PictureImport.h"

#include <QString>

namespace led::ui {

// "Масштаб 1 : 7,14 — 84 × 7 клеток; не поместились справа: 44 колонки."
QString importScaleText(const led::PictureImport& result, const led::DecimalSeparator& separator);

// One or two sentences when most of the ink was lost; empty otherwise.
QString importWarningText(const led::PictureImport& result);

} // namespace led::ui
