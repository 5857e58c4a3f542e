#pragma once
// The display model's warnings as English sentences, for the standard error.

#include "core/display/DisplayModel.h"
#include "core/numbers/DecimalSeparator.h"

#include <string>

namespace led::cli {

// One sentence, ending in ".", with the model's figures in it; numbers are
// written with separator.
std::string warningText(DisplayWarning warning, const DisplayModel& model, const DecimalSeparator& separator);

} // namespace led::cli
