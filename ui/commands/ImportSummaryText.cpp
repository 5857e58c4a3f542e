#include "ui/commands/ImportSummaryText.h"

#include "core/RussianPlural.h"
#include "core/display/FigureText.h"

namespace led::ui {

namespace {

constexpr led::RussianNoun kCells{"клетка", "клетки", "клеток"};
constexpr led::RussianNoun kColumns{"колонка", "колонки", "колонок"};
constexpr led::RussianNoun kRows{"строка", "строки", "строк"};
// Enough to tell 8,71 pixels a cell from 8,75.
constexpr int kScaleDecimals = 2;
constexpr std::int64_t kPercent = 100;

QString counted(std::int64_t count, const led::RussianNoun& noun)
{
    return QString::fromStdString(led::russianCount(count, noun));
}

// "1 : 7,14" for a picture shrunk, "4 : 1" for one enlarged.
QString ratioText(double pixelsPerCell, const led::DecimalSeparator& separator)
{
    if (pixelsPerCell >= 1) {
        return QStringLiteral("1 : ") + QString::fromStdString(led::figureText(pixelsPerCell, kScaleDecimals, separator));
    }
    return QString::fromStdString(led::figureText(1 / pixelsPerCell, kScaleDecimals, separator)) + QStringLiteral(" : 1");
}

} // namespace

QString importScaleText(const led::PictureImport& result, const led::DecimalSeparator& separator)
{
    QString text = QStringLiteral("Масштаб %1 — %2 × %3")
                       .arg(ratioText(result.pixelsPerCell, separator))
                       .arg(result.size.columns)
                       .arg(counted(result.size.rows, kCells));
    if (result.columnsBeyondGrid > 0) {
        text += QStringLiteral("; не поместились справа: ") + counted(result.columnsBeyondGrid, kColumns);
    }
    if (result.rowsBeyondGrid > 0) {
        text += QStringLiteral("; не поместились сверху и снизу: ") + counted(result.rowsBeyondGrid, kRows);
    }
    return text + QLatin1Char('.');
}

QString importWarningText(const led::PictureImport& result)
{
    if (!result.mostInkLost()) return {};
    const std::int64_t percent = result.litInkPixels * kPercent / result.inkPixels;
    return QStringLiteral("При таком уменьшении рисунок теряется: в светящиеся клетки попало лишь %1 % тёмных "
                          "пикселей, меньше половины. Поднимите порог или впишите по высоте.")
        .arg(percent);
}

} // namespace led::ui
