#include "core/display/DisplayWarningText.h"

#include "core/display/FigureText.h"
#include "core/files/CodeFileLines.h"

#include <string_view>

namespace led {

namespace {

constexpr double kPercent = 100;
constexpr double kMicrosecondsPerMillisecond = 1000;

// A sentence with the places of its figures: "{1}" is the first quoted
// figure, "{2}" the second.
struct Sentences {
    std::string_view english;
    std::string_view russian;
};

Sentences sentencesOf(DisplayWarning warning)
{
    switch (warning) {
    case DisplayWarning::ImageOverlaps:
        return {"Only {1} columns fit in a turn and the image takes {2} of it, so it overlaps itself.",
                "Столбцов по окружности помещается лишь {1}, а изображение занимает {2} оборота: "
                "оно накладывается само на себя."};
    case DisplayWarning::PassLongerThanTurn:
        return {"One pass of the code takes {1}, longer than a turn ({2}), so the display misses index pulses and "
                "the image jumps.",
                "Один проход кода длится {1}, дольше оборота ({2}): дисплей пропускает метки датчика, "
                "и изображение скачет."};
    case DisplayWarning::ZeroColumnDelay:
        return {"Each column is shown for {1} (delay_us(0)), so the columns fall on one another.",
                "Столбец показывается {1} (delay_us(0)): столбцы ложатся друг на друга."};
    case DisplayWarning::NegativeSpeed:
        return {"The speed is negative: the code is written with it as given, but the display cannot show it; "
                "the picture shows the positive speed.",
                "Скорость отрицательная: код записывается с ней как есть, но дисплей так не покажет; "
                "рисунок дан для положительной скорости."};
    case DisplayWarning::NegativeRadius:
        return {"The radius is negative: the code is written with it as given, but the display cannot show it; "
                "the picture puts the bar past the axis.",
                "Радиус отрицательный: код записывается с ним как есть, но дисплей так не покажет; "
                "на рисунке планка лежит за осью."};
    case DisplayWarning::Flicker:
        return {"Only {1} turns a second, fewer than {2}: the image flickers.",
                "Оборотов в секунду всего {1}, меньше {2}: изображение мерцает."};
    case DisplayWarning::LastColumnSmeared:
        return {"The last column, column {1}, has no closing of its own: its LEDs stay lit through the closing "
                "block's {2}, so it smears along the disc.",
                "Последний столбец, {1}-й, не гасится после своей задержки: его светодиоды горят ещё {2} "
                "заключительного блока, и он тянется по диску."};
    }
    return {};
}

std::string_view unitText(FigureUnit unit, Language language)
{
    const bool russian = language == Language::Russian;
    switch (unit) {
    case FigureUnit::None: return "";
    // Russian sets the percent sign apart, English does not.
    case FigureUnit::Percent: return russian ? " %" : "%";
    case FigureUnit::Milliseconds: return russian ? " мс" : " ms";
    case FigureUnit::Microseconds: return russian ? " мкс" : " us";
    }
    return "";
}

} // namespace

std::vector<QuotedFigure> quotedFigures(DisplayWarning warning, const DisplayModel& model)
{
    const DisplayFigures& f = model.figures;
    switch (warning) {
    case DisplayWarning::ImageOverlaps:
        return {{f.columnsPerTurn, 2, FigureUnit::None}, {f.imageShare * kPercent, 1, FigureUnit::Percent}};
    case DisplayWarning::PassLongerThanTurn:
        return {{f.passMicroseconds / kMicrosecondsPerMillisecond, 3, FigureUnit::Milliseconds},
                {f.turnMicroseconds / kMicrosecondsPerMillisecond, 3, FigureUnit::Milliseconds}};
    case DisplayWarning::ZeroColumnDelay:
        return {{static_cast<double>(f.columnMicroseconds), 0, FigureUnit::Microseconds}};
    case DisplayWarning::NegativeSpeed:
    case DisplayWarning::NegativeRadius: return {};
    case DisplayWarning::Flicker:
        return {{f.turnsPerSecond, 2, FigureUnit::None}, {kFlickerFreeTurnsPerSecond, 0, FigureUnit::None}};
    case DisplayWarning::LastColumnSmeared:
        return {{static_cast<double>(f.smearedColumn), 0, FigureUnit::None},
                {codefile::kClosingDelayMicroseconds, 0, FigureUnit::Microseconds}};
    }
    return {};
}

std::string quotedFigureText(const QuotedFigure& figure, Language language, const DecimalSeparator& separator)
{
    return figureText(figure.value, figure.decimals, separator) + std::string(unitText(figure.unit, language));
}

std::string warningText(DisplayWarning warning, const DisplayModel& model, Language language,
                        const DecimalSeparator& separator)
{
    const Sentences sentences = sentencesOf(warning);
    const std::string_view sentence = language == Language::Russian ? sentences.russian : sentences.english;
    const std::vector<QuotedFigure> figures = quotedFigures(warning, model);
    std::string text;
    for (std::size_t i = 0; i < sentence.size(); ++i) {
        const bool isPlace = sentence[i] == '{' && i + 2 < sentence.size() && sentence[i + 2] == '}';
        const std::size_t index = isPlace ? static_cast<std::size_t>(sentence[i + 1] - '1') : figures.size();
        if (index < figures.size()) {
            text += quotedFigureText(figures[index], language, separator);
            i += 2;
        } else {
            text += sentence[i];
        }
    }
    return text;
}

std::vector<std::string> warningTexts(const DisplayModel& model, Language language, const DecimalSeparator& separator)
{
    std::vector<std::string> texts;
    for (DisplayWarning warning : model.warnings) texts.push_back(warningText(warning, model, language, separator));
    return texts;
}

} // namespace led
