/*
 * Turns results the core has already worked out into Russian text for the page. The functions
 * share no state and may be called in any order. What is settled here is the wording, the number
 * of decimals and the noun a count takes. Fractional figures are formatted with the caller's
 * decimal separator, while whole counts need none. Where there can be several things to say, the
 * answer is a vector with one finished piece of text per element.
 */
#include "web/binding/PageSentences.h"

#include "core/QuotedList.h"
#include "core/RussianPlural.h"
#include "core/display/FigureText.h"
#include "core/numbers/NumberText.h"
#include "core/pattern/LedPattern.h"
#include "core/pattern/PinMap.h"

namespace web {

namespace {

// Figures such as imageShare come as a fraction of one, so 0.25 is shown as 25 %.
constexpr double kPercent = 100;
constexpr double kMicrosecondsPerMillisecond = 1000;
// Enough to tell 8,71 pixels a cell from 8,75.
constexpr int kScaleDecimals = 2;
// Russian nouns take three forms after a number, given here in the order one, few, many: 1 клетка,
// 2 клетки, 5 клеток.
constexpr led::RussianNoun kCells{"клетка", "клетки", "клеток"};
constexpr led::RussianNoun kColumns{"колонка", "колонки", "колонок"};
constexpr led::RussianNoun kRows{"строка", "строки", "строк"};

std::string ratioText(double pixelsPerCell, const led::DecimalSeparator& separator)
{
    if (pixelsPerCell >= 1) return "1 : " + led::figureText(pixelsPerCell, kScaleDecimals, separator);
    return led::figureText(1 / pixelsPerCell, kScaleDecimals, separator) + " : 1";
}

} // namespace

std::string cellDescription(int k)
{
    // Row and column count from 0 in the core and are raised by one only for the reader;
    // portBitOfRow still needs the row as it is.
    const int row = led::rowOfCell(k);
    return "Ячейка " + std::to_string(k) + ": столбец " + std::to_string(led::columnOfCell(k) + 1) + ", строка " +
           std::to_string(row + 1) + ", вывод " + std::string(led::portBitOfRow(row));
}

std::vector<std::string> textNotes(const led::TextLayout& layout, int startColumn)
{
    // Counted from 0, startColumn equals the number of columns left of the text: starting at 10 on
    // a grid of 40 leaves 30.
    const std::string columnsLeft = std::to_string(led::kColumnCount - startColumn);
    std::vector<std::string> notes;
    if (layout.clippedText.empty()) {
        notes.push_back("Столбцов: " + std::to_string(layout.neededColumns) + " из " + columnsLeft + ".");
    } else {
        notes.push_back("Текст шире сетки: нужно столбцов — " + std::to_string(layout.neededColumns) + ", до края — " +
                        columnsLeft + "; не поместилось: " + led::quotedList({layout.clippedText}, led::kGuillemets) +
                        ".");
    }
    // Independent of the width check above, so a clipped text with unknown characters gets two
    // notes.
    if (!layout.unknownCharacters.empty()) {
        notes.push_back("Нет знака для " + led::quotedList(layout.unknownCharacters, led::kGuillemets) +
                        ": вместо него рамка.");
    }
    return notes;
}

std::vector<std::string> pictureNotes(const led::PictureImport& result, const led::DecimalSeparator& separator)
{
    // Only the rows are given a noun, because it has to agree with the number it follows.
    std::string scale = "Масштаб " + ratioText(result.pixelsPerCell, separator) + " — " +
                        std::to_string(result.size.columns) + " × " + led::russianCount(result.size.rows, kCells);
    if (result.columnsBeyondGrid > 0) scale += "; не поместились справа: " + led::russianCount(result.columnsBeyondGrid, kColumns);
    if (result.rowsBeyondGrid > 0) scale += "; не поместились сверху и снизу: " + led::russianCount(result.rowsBeyondGrid, kRows);
    // The full stop is added only here, so that the optional parts above can join the same
    // sentence.
    std::vector<std::string> notes{scale + "."};
    if (result.mostInkLost()) {
        // Multiplying before dividing matters for whole-number counts, where the share would
        // otherwise be cut to 0: 30 of 90 gives 3000 / 90 = 33.
        notes.push_back("При таком уменьшении рисунок теряется: в светящиеся клетки попало лишь " +
                        std::to_string(result.litInkPixels * 100 / result.inkPixels) +
                        " % тёмных пикселей, меньше половины. Поднимите порог или впишите по высоте.");
    }
    return notes;
}

std::vector<std::string> figureLines(const led::DisplayModel& model, const led::DecimalSeparator& separator)
{
    const led::DisplayFigures& f = model.figures;
    const auto n = [&](double value, int decimals) { return led::figureText(value, decimals, separator); };
    return {
        "Столбец: " + n(static_cast<double>(f.columnMicroseconds), 0) + " мкс, " + n(f.columnDegrees, 3) + "°",
        "Столбцов по окружности: " + n(f.columnsPerTurn, 3),
        "Оборотов в секунду: " + n(f.turnsPerSecond, 2),
        "Дуга точки: " + n(f.innerDotArcMm, 2) + " мм у внутреннего светодиода, " + n(f.outerDotArcMm, 2) + " мм у внешнего",
        "Изображение занимает " + n(f.imageShare * kPercent, 1) + " % окружности",
        "Проход кода: " + n(f.passMicroseconds / kMicrosecondsPerMillisecond, 3) + " мс, оборот: " +
            n(f.turnMicroseconds / kMicrosecondsPerMillisecond, 3) + " мс",
    };
}

// Does not test the radius itself; the caller decides that it lies outside the limits named in the
// sentence.
std::string undrawableRadiusText(double radius, const led::DecimalSeparator& separator)
{
    const auto n = [&](double value) { return led::formatNumber(value, separator); };
    return "Диск рисуется для радиусов от " + n(led::kSmallestDrawnRadius) + " до " + n(led::kLargestDrawnRadius) +
           " мм, а не " + n(radius) + ".";
}

} // namespace web
