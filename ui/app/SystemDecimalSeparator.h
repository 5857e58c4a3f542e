#pragma once
// The decimal separator that numbers are typed and shown with, taken from a
// locale's number format.

#include "core/numbers/DecimalSeparator.h"

#include <QLocale>

namespace led::ui {

// The first character of the locale's decimal point, under the rule every
// front end shares (DecimalSeparator::ofLocale); "." when the locale names
// none, or one the number texts cannot use (a digit, a sign, a space or E).
led::DecimalSeparator decimalSeparatorOf(const QLocale& locale);

} // namespace led::ui
