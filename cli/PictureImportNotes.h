#pragma once
// What a user of ledcodegen-cli needs to hear about an imported picture, as
// English sentences for the standard error: the parts scaled past the grid
// and a shrink that lost most of the ink, each with the scale. A picture that
// fits and keeps its ink gets no note, so that scripts stay quiet.

#include "core/numbers/DecimalSeparator.h"
#include "core/pattern/PictureImport.h"

#include <string>
#include <vector>

namespace led::cli {

// One sentence a note, without the program's name and the line end; numbers
// are written with separator.
std::vector<std::string> pictureImportNotes(const PictureImport& result, const DecimalSeparator& separator);

} // namespace led::cli
