#include "ui/SystemDecimalSeparator.h"

#include "ui/FirstCharacter.h"

#include <stdexcept>

led::DecimalSeparator decimalSeparatorOf(const QLocale& locale)
{
    const QString decimalPoint = locale.decimalPoint();
    const QString separator = decimalPoint.left(firstCharacterLength(decimalPoint));
    if (separator.isEmpty()) return led::DecimalSeparator::dot();
    try {
        return led::DecimalSeparator(separator.toStdString());
    } catch (const std::invalid_argument&) {
        return led::DecimalSeparator::dot();
    }
}
