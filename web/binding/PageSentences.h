#pragma once
// The sentences the page shows about core facts, in Russian, worded as the
// window words them: a cell's description, the text dialog's notes, the
// picture import's notes, the disc's figures and the undrawable radius.

#include "core/display/DisplayModel.h"
#include "core/numbers/DecimalSeparator.h"
#include "core/pattern/PictureImport.h"
#include "core/pattern/TextLayout.h"

#include <string>
#include <vector>

namespace web {

std::string cellDescription(int k);
// startColumn counted from 0.
std::vector<std::string> textNotes(const led::TextLayout& layout, int startColumn);
std::vector<std::string> pictureNotes(const led::PictureImport& result, const led::DecimalSeparator& separator);
std::vector<std::string> figureLines(const led::DisplayModel& model, const led::DecimalSeparator& separator);
std::string undrawableRadiusText(double radius, const led::DecimalSeparator& separator);

} // namespace web
