#pragma once
// The display view's words, in Russian from the core's catalogue,
// numbers written with the user's decimal separator. Its warnings come
// worded from the core (DisplayWarningText).

#include "core/display/DisplayModel.h"
#include "core/numbers/DecimalSeparator.h"

#include <QString>

namespace led::ui {

// One figure a line.
QString figuresText(const led::DisplayModel& model, const led::DecimalSeparator& separator);

// Why the disc is not drawn for a radius out of the model's limits; one
// sentence, ending in ".".
QString undrawableRadiusText(double radius, const led::DecimalSeparator& separator);

} // namespace led::ui
