#include "ui/app/SystemDecimalSeparator.h"

#include "ui/app/FirstCharacter.h"

namespace led::ui {

led::DecimalSeparator decimalSeparatorOf(const QLocale& locale)
{
    const QString decimalPoint = locale.decimalPoint();
    return led::DecimalSeparator::localeOrDot(decimalPoint.left(firstCharacterLength(decimalPoint)).toStdString());
}

} // namespace led::ui
