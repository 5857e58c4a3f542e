/*
 * Turns the model's warnings into sentences. For each warning, quotedFigures picks the values with
 * their decimals and units, quotedFigureText writes them for the language and separator, and
 * warningText puts them into the catalogue sentence that keyOf selects. Figures reach the sentence
 * by position only, so the order in quotedFigures and the order in the catalogue have to change
 * together. A new warning needs a case in both switches.
 */
#include "core/display/DisplayWarningText.h"

#include "core/numbers/FigureText.h"
#include "core/files/CodeFileLines.h"

#include "core/sentences/Catalogue.h"

namespace led {

namespace {

constexpr double kPercent = 100;
constexpr double kMicrosecondsPerMillisecond = 1000;
// The most figures any warning quotes (the cut-short last column).
constexpr std::size_t kMostFigures = 3;

// The switch has no default, so a compiler can report an enumerator without a case. The return
// after it serves only a value that is none of the enumerators.
SentenceKey keyOf(DisplayWarning warning)
{
    switch (warning) {
    case DisplayWarning::ImageOverlaps: return SentenceKey::WarningImageOverlaps;
    case DisplayWarning::PassLongerThanTurn: return SentenceKey::WarningPassLongerThanTurn;
    case DisplayWarning::ZeroColumnDelay: return SentenceKey::WarningZeroColumnDelay;
    case DisplayWarning::NegativeSpeed: return SentenceKey::WarningNegativeSpeed;
    case DisplayWarning::NegativeRadius: return SentenceKey::WarningNegativeRadius;
    case DisplayWarning::Flicker: return SentenceKey::WarningFlicker;
    case DisplayWarning::LastColumnSmeared: return SentenceKey::WarningLastColumnSmeared;
    case DisplayWarning::LastColumnCutShort: return SentenceKey::WarningLastColumnCutShort;
    case DisplayWarning::ProgramWiderThanTurn: return SentenceKey::WarningProgramWiderThanTurn;
    case DisplayWarning::ProgramPastFullTurn: return SentenceKey::WarningProgramPastFullTurn;
    case DisplayWarning::ProgramSpeedOutsideRange: return SentenceKey::WarningProgramSpeedOutsideRange;
    case DisplayWarning::ProgramFastestBelowRequired: return SentenceKey::WarningProgramFastestBelowRequired;
    }
    return SentenceKey::WarningImageOverlaps;
}

// Units are catalogue sentences around the figure, so each language decides on the unit's spelling
// and place. A figure without a unit passes through unchanged.
std::string withUnit(const std::string& figure, FigureUnit unit, Language language)
{
    switch (unit) {
    case FigureUnit::None: return figure;
    case FigureUnit::Percent: return sentence(SentenceKey::UnitPercent, language, {figure});
    case FigureUnit::Milliseconds: return sentence(SentenceKey::UnitMilliseconds, language, {figure});
    case FigureUnit::Microseconds: return sentence(SentenceKey::UnitMicroseconds, language, {figure});
    }
    return figure;
}

} // namespace

std::vector<QuotedFigure> quotedFigures(DisplayWarning warning, const DisplayModel& model)
{
    const DisplayFigures& f = model.figures;
    switch (warning) {
    case DisplayWarning::ImageOverlaps:
        // The share is held as a fraction: 1.019 is quoted as 101.9 percent.
        return {{f.columnsPerTurn, 2, FigureUnit::None}, {f.imageShare * kPercent, 1, FigureUnit::Percent}};
    case DisplayWarning::PassLongerThanTurn:
        // Both times are converted alike so that the reader can compare them: 47181 microseconds
        // become 47.181 milliseconds.
        return {{f.passMicroseconds / kMicrosecondsPerMillisecond, 3, FigureUnit::Milliseconds},
                {f.turnMicroseconds / kMicrosecondsPerMillisecond, 3, FigureUnit::Milliseconds}};
    case DisplayWarning::ZeroColumnDelay:
        return {{static_cast<double>(f.columnMicroseconds), 0, FigureUnit::Microseconds}};
    case DisplayWarning::NegativeSpeed:
    // These two warnings depend on a sign alone and quote no figure.
    case DisplayWarning::NegativeRadius: return {};
    case DisplayWarning::Flicker:
        return {{f.turnsPerSecond, 2, FigureUnit::None}, {kFlickerFreeTurnsPerSecond, 0, FigureUnit::None}};
    case DisplayWarning::LastColumnSmeared:
        return {{static_cast<double>(f.smearedColumn), 0, FigureUnit::None},
                {codefile::kClosingDelayMicroseconds, 0, FigureUnit::Microseconds}};
    case DisplayWarning::LastColumnCutShort:
        // The smearedColumn figure names the column the closing block ends, whether that comes too
        // late or, as here, too early. The block's delay and the column's own follow, to show the
        // difference.
        return {{static_cast<double>(f.smearedColumn), 0, FigureUnit::None},
                {codefile::kClosingDelayMicroseconds, 0, FigureUnit::Microseconds},
                {static_cast<double>(f.columnMicroseconds), 0, FigureUnit::Microseconds}};
    case DisplayWarning::ProgramWiderThanTurn:
        return {{static_cast<double>(f.drawnColumns), 0, FigureUnit::None}, {f.drawingDegrees, 1, FigureUnit::None}};
    case DisplayWarning::ProgramPastFullTurn:
        return {{f.sensorAngleDegrees, 1, FigureUnit::None}, {f.drawingDegrees, 1, FigureUnit::None}};
    case DisplayWarning::ProgramSpeedOutsideRange:
        return {{f.typedRpm, 1, FigureUnit::None}, {f.slowestRpm, 0, FigureUnit::None}, {f.fastestRpm, 0, FigureUnit::None}};
    case DisplayWarning::ProgramFastestBelowRequired:
        // Quotes the speed reached, the speed required, and the shortest column that sets the
        // limit.
        return {{f.fastestRpm, 0, FigureUnit::None}, {kFastestRequiredRpm, 0, FigureUnit::None},
                {f.shortestColumnMicroseconds, 1, FigureUnit::Microseconds}};
    }
    return {};
}

std::string quotedFigureText(const QuotedFigure& figure, Language language, const DecimalSeparator& separator)
{
    return withUnit(figureText(figure.value, figure.decimals, separator), figure.unit, language);
}

std::string warningText(DisplayWarning warning, const DisplayModel& model, Language language,
                        const DecimalSeparator& separator)
{
    std::vector<std::string> figures;
    for (const QuotedFigure& figure : quotedFigures(warning, model)) {
        figures.push_back(quotedFigureText(figure, language, separator));
    }
    // Pads the list with empty strings so that the three indexes below exist even for a warning
    // without figures. It would also cut off a fourth figure silently, so a warning that quotes
    // more needs both kMostFigures and the list below extended.
    figures.resize(kMostFigures);
    return sentence(keyOf(warning), language, {figures[0], figures[1], figures[2]});
}

std::vector<std::string> warningTexts(const DisplayModel& model, Language language, const DecimalSeparator& separator)
{
    std::vector<std::string> texts;
    // Keeps the model's order, one sentence for each warning; a model without warnings gives an
    // empty list.
    for (DisplayWarning warning : model.warnings) texts.push_back(warningText(warning, model, language, separator));
    return texts;
}

} // namespace led
