#include "ui/disc/DiscViewText.h"

#include "core/display/FigureText.h"
#include "core/numbers/NumberText.h"

#include <QStringList>

namespace led::ui {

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
    const auto n = [&](double value) { return QString::fromStdString(led::formatNumber(value, separator)); };
    return QStringLiteral("Диск рисуется для радиусов от %1 до %2 мм, а не %3.")
        .arg(n(led::kSmallestDrawnRadius), n(led::kLargestDrawnRadius), n(radius));
}

QString figuresText(const led::DisplayModel& model, const led::DecimalSeparator& separator)
{
    const led::DisplayFigures& f = model.figures;
    const auto n = [&](double value, int decimals) { return number(value, decimals, separator); };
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

QString warningText(led::DisplayWarning warning, const led::DisplayModel& model,
                    const led::DecimalSeparator& separator)
{
    const led::DisplayFigures& f = model.figures;
    const auto n = [&](double value, int decimals) { return number(value, decimals, separator); };
    switch (warning) {
    case led::DisplayWarning::ImageOverlaps:
        return QStringLiteral("Столбцов по окружности помещается лишь %1, а изображение занимает %2 % оборота: "
                              "оно накладывается само на себя.")
            .arg(n(f.columnsPerTurn, 2), n(f.imageShare * kPercent, 1));
    case led::DisplayWarning::PassLongerThanTurn:
        return QStringLiteral("Один проход кода длится %1 мс, дольше оборота (%2 мс): дисплей пропускает метки "
                              "датчика, и изображение скачет.")
            .arg(n(f.passMicroseconds / kMicrosecondsPerMillisecond, 3),
                 n(f.turnMicroseconds / kMicrosecondsPerMillisecond, 3));
    case led::DisplayWarning::ZeroColumnDelay:
        return QStringLiteral("Столбец показывается 0 мкс (delay_us(0)): столбцы ложатся друг на друга.");
    case led::DisplayWarning::NegativeSpeed:
        return QStringLiteral("Скорость отрицательная: код записывается с ней как есть, но дисплей так не покажет; "
                              "рисунок дан для положительной скорости.");
    case led::DisplayWarning::NegativeRadius:
        return QStringLiteral("Радиус отрицательный: код записывается с ним как есть, но дисплей так не покажет; "
                              "на рисунке планка лежит за осью.");
    case led::DisplayWarning::Flicker:
        return QStringLiteral("Оборотов в секунду всего %1, меньше %2: изображение мерцает.")
            .arg(n(f.turnsPerSecond, 2), n(led::kFlickerFreeTurnsPerSecond, 0));
    }
    return {};
}

} // namespace led::ui
