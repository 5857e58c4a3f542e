/*
 * Cuts the locale's decimal point to one whole character, surrogate pair included, before
 * converting it to UTF-8.
 */
#include "ui/SystemDecimalSeparator.h"

#include "ui/FirstCharacter.h"

led::DecimalSeparator decimalSeparatorOf(const QLocale& locale)
{
    const QString decimalPoint = locale.decimalPoint();
    return led::DecimalSeparator::localeOrDot(decimalPoint.left(firstCharacterLength(decimalPoint)).toStdString());
}
