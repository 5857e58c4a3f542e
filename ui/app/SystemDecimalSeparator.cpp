/*
 * Turns a Qt locale's decimal point into the core's separator type.
 */
#include "ui/app/SystemDecimalSeparator.h"

namespace led::ui {

led::DecimalSeparator decimalSeparatorOf(const QLocale& locale)
{
    return led::DecimalSeparator::ofLocale(locale.decimalPoint().toStdString());
}

} // namespace led::ui
