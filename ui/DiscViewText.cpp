/*
 * Words the texts of the disc view from values it is given: the refusal of a radius outside the
 * drawn range, and a model's figures, one per line. Both use the caller's decimal separator and
 * compute nothing beyond a change of unit.
 */
#include "ui/DiscViewText.h"

#include "core/display/FigureText.h"
#include "core/numbers/NumberText.h"

#include <QStringList>

namespace {

constexpr double kPercent = 100;
constexpr double kMicrosecondsPerMillisecond = 1000;

QString number(double value, int decimals, const led::DecimalSeparator& separator)
{
    return QString::fromStdString(led::figureText(value, decimals, separator));
}

} // namespace

QString undrawableRadiusText(double radius, const led::DecimalSeparator& separator)
{
    // No count of decimals is given here: rounded to fixed places, a radius just past a limit
    // could read as the limit itself.
    const auto n = [&](double value) { return QString::fromStdString(led::formatNumber(value, separator)); };
    return QStringLiteral("Диск рисуется для радиусов от %1 до %2 мм, а не %3.")
        .arg(n(led::kSmallestDrawnRadius), n(led::kLargestDrawnRadius), n(radius));
}

QString figuresText(const led::DisplayModel& model, const led::DecimalSeparator& separator)
{
    const led::DisplayFigures& f = model.figures;
    const auto n = [&](double value, int decimals) { return number(value, decimals, separator); };
    // The share is a fraction and the times are microseconds, so 0.25 is shown as 25 % and a pass
    // of 40000 as 40 ms.
    return QStringList{
        QStringLiteral("Столбец: %1 мкс, %2°").arg(n(static_cast<double>(f.columnMicroseconds), 0), n(f.columnDegrees, 3)),
        QStringLiteral("Столбцов по окружности: %1").arg(n(f.columnsPerTurn, 3)),
        QStringLiteral("Оборотов в секунду: %1").arg(n(f.turnsPerSecond, 2)),
        QStringLiteral("Дуга точки: %1 мм у внутреннего светодиода, %2 мм у внешнего")
            .arg(n(f.innerDotArcMm, 2), n(f.outerDotArcMm, 2)),
        QStringLiteral("Изображение занимает %1 % окружности").arg(n(f.imageShare * kPercent, 1)),
        QStringLiteral("Проход кода: %1 мс, оборот: %2 мс")
            .arg(n(f.passMicroseconds / kMicrosecondsPerMillisecond, 3),
                 n(f.turnMicroseconds / kMicrosecondsPerMillisecond, 3)),
    }
        .join(u'\n');
}
