// The warnings' sentences in both languages, with the figures each quotes
// worked out by hand. At 1500 rpm a turn takes 40 ms.

#include "core/display/DisplayWarningText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using led::DecimalSeparator;
using led::Language;
using led::LastColumn;

namespace {

// One row of the table: the inputs of a model and the sentences due for it, with the speed in rpm
// and the radius in mm. At 1500 rpm a turn is 40000 us, and radius 50 gives 2 × 3.14 × 50 / 3.2 =
// 98.125 columns, so a column lasts 407 whole us.
struct WarningTextCase {
    // Becomes part of the test's name through the lambda that ends the table, so googletest needs
    // it unique and made of letters, digits and underscores.
    std::string name;
    std::string speed;
    std::string radius;
    // Cells count from 1 down columns of seven: cell k lies in column (k - 1) / 7 + 1, so 7 is the
    // bottom of column 1, 9 the second cell of column 2 and 280 the bottom of column 40.
    std::vector<int> litCells;
    // Decides what happens to a last column whose bottom cell is dark. With {1, 3, 9},
    // LitThroughClosingBlock leads to the warning about column 2 and Closed to none.
    LastColumn lastColumn;
    Language language;
    // Serves both for parsing the speed and radius and for printing the figures, so a row with a
    // comma types 20,3 and expects 39,84.
    std::string separator;
    // The complete list in the order it must be returned; empty means that no warning is due.
    std::vector<std::string> sentences;
};

class WarningSentences : public ::testing::TestWithParam<WarningTextCase> {};

TEST_P(WarningSentences, QuoteTheirFiguresWithTheirDecimalsAndUnits)
{
    const WarningTextCase& c = GetParam();
    led::LedPattern pattern;
    for (int k : c.litCells) pattern.setLit(k, true);
    const DecimalSeparator separator(c.separator);
    // The model takes the texts as typed, so parsing and timing are exercised along with the
    // wording. The language enters only in the call below.
    const led::DisplayModel model = led::modelDisplay(c.speed, c.radius, pattern, separator,
                                                      led::Rotation::Clockwise, c.lastColumn);
    // Compares whole vectors, so an extra, missing or reordered sentence fails too. The 60000 rpm
    // rows, for one, need the long pass ahead of the zero delay.
    EXPECT_EQ(led::warningTexts(model, c.language, separator), c.sentences);
}

constexpr LastColumn kLit = LastColumn::LitThroughClosingBlock;

// Smearing or cutting short depends on how a column's time compares with the closing block's 1421
// us. At 1500 rpm and radius 50 a column is due 407 us, so its LEDs stay lit too long; at radius
// 10 it is due 2038 us, so the block darkens it early. Rows whose last cell is 7 or 280 expect
// neither sentence, because a lit bottom cell closes its column. With speed and radius both
// negative the period is positive again, and just the two sign warnings are expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, WarningSentences,
    ::testing::Values(
        // Radius 20.3: 39.83875 columns fit, 1004 us each; column 40 ends at
        // 40160 us (100.4 % of the turn); the pass is 40 columns and the
        // closing block, 46581 us.
        WarningTextCase{"OverlapAndLongPassInEnglish", "1500", "20.3", {1, 280}, kLit, Language::English, ".",
                        {"Only 39.84 columns fit in a turn and the image takes 100.4% of it, so it overlaps itself.",
                         "One pass of the code takes 46.581 ms, longer than a turn (40 ms), so the display misses "
                         "index pulses and the image jumps."}},
        WarningTextCase{"OverlapAndLongPassInRussian", "1500", "20,3", {1, 280}, kLit, Language::Russian, ",",
                        {"Столбцов по окружности помещается лишь 39,84, а изображение занимает 100,4 % оборота: "
                         "оно накладывается само на себя.",
                         "Один проход кода длится 46,581 мс, дольше оборота (40 мс): дисплей пропускает метки "
                         "датчика, и изображение скачет."}},
        // 700 rpm: 11.666... turns a second. Cell 1 is not the bottom of
        // column 1, which smears.
        WarningTextCase{"FlickerAndSmearInEnglish", "700", "50", {1}, kLit, Language::English, ".",
                        {"Only 11.67 turns a second, fewer than 20: the image flickers.",
                         "The last column, column 1, has no closing of its own: its LEDs stay lit through the "
                         "closing block's 1421 us, so it smears along the disc."}},
        WarningTextCase{"FlickerAndSmearInRussian", "700", "50", {1}, kLit, Language::Russian, ",",
                        {"Оборотов в секунду всего 11,67, меньше 20: изображение мерцает.",
                         "Последний столбец, 1-й, не гасится после своей задержки: его светодиоды горят ещё 1421 мкс "
                         "заключительного блока, и он тянется по диску."}},
        // The worked example's cell 9 smears column 2, unless it is closed.
        WarningTextCase{"WorkedExampleSmearsColumnTwo", "1500", "50", {1, 3, 9}, kLit, Language::English, ".",
                        {"The last column, column 2, has no closing of its own: its LEDs stay lit through the "
                         "closing block's 1421 us, so it smears along the disc."}},
        WarningTextCase{"ClosedLastColumnDoesNotSmear", "1500", "50", {1, 3, 9}, LastColumn::Closed,
                        Language::Russian, ",", {}},
        // Radius 10: 2038 us a column, so the closing block's 1421 us end
        // column 2 before its time.
        WarningTextCase{"LongColumnIsCutShortInEnglish", "1500", "10", {1, 3, 9}, kLit, Language::English, ".",
                        {"The last column, column 2, has no closing of its own: the closing block ends it after "
                         "1421 us, before its own 2038 us, so it is cut short."}},
        WarningTextCase{"LongColumnIsCutShortInRussian", "1500", "10", {1, 3, 9}, kLit, Language::Russian, ",",
                        {"Последний столбец, 2-й, не гасится после своей задержки: заключительный блок гасит его "
                         "уже через 1421 мкс, раньше его 2038 мкс, и он обрезан."}},
        // 60000 rpm at 2000 mm: 0.255 us a column, written delay_us(0);
        // cell 7 closes its column, and the 1421 us of the closing block
        // and its 5 ms outlast the 1 ms turn.
        WarningTextCase{"ZeroDelayInBothLanguages", "60000", "2000", {7}, kLit, Language::English, ".",
                        {"One pass of the code takes 6.421 ms, longer than a turn (1 ms), so the display misses "
                         "index pulses and the image jumps.",
                         "Each column is shown for 0 us (delay_us(0)), so the columns fall on one another."}},
        WarningTextCase{"ZeroDelayInRussian", "60000", "2000", {7}, kLit, Language::Russian, ",",
                        {"Один проход кода длится 6,421 мс, дольше оборота (1 мс): дисплей пропускает метки "
                         "датчика, и изображение скачет.",
                         "Столбец показывается 0 мкс (delay_us(0)): столбцы ложатся друг на друга."}},
        WarningTextCase{"NegativeSpeedAndRadius", "-1500", "-50", {7}, kLit, Language::English, ".",
                        {"The speed is negative: the code is written with it as given, but the display cannot "
                         "show it; the picture shows the positive speed.",
                         "The radius is negative: the code is written with it as given, but the display cannot "
                         "show it; the picture puts the bar past the axis."}},
        WarningTextCase{"NegativeSpeedAndRadiusInRussian", "-1500", "-50", {7}, kLit, Language::Russian, ",",
                        {"Скорость отрицательная: код записывается с ней как есть, но дисплей так не покажет; "
                         "рисунок дан для положительной скорости.",
                         "Радиус отрицательный: код записывается с ним как есть, но дисплей так не покажет; "
                         "на рисунке планка лежит за осью."}}),
    [](const auto& info) { return info.param.name; });

} // namespace
