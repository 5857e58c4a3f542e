/*
 * Turns a finished display model into the lines a builder reads, and words the refusal of a
 * radius. Nothing is modelled here: each figure comes from the model, changed at most in unit,
 * then written with the caller's separator and placed in a catalogue sentence for the language.
 */
#include "core/display/DiscFigureText.h"

#include "core/numbers/FigureText.h"
#include "core/numbers/NumberText.h"
#include "core/sentences/Catalogue.h"

namespace led {

namespace {

// The model holds the image's share as a fraction of the circle, so 0.5 is written as 50.0.
constexpr double kPercent = 100;
constexpr double kMicrosecondsPerMillisecond = 1000;

} // namespace

std::vector<std::string> discFigureLines(const DisplayModel& model, Language language,
                                         const DecimalSeparator& separator)
{
    const DisplayFigures& f = model.figures;
    const auto n = [&](double value, int decimals) { return figureText(value, decimals, separator); };
    using K = SentenceKey;
    return {
        sentence(K::DiscColumn, language, {n(static_cast<double>(f.columnMicroseconds), 0), n(f.columnDegrees, 3)}),
        sentence(K::DiscColumnsPerTurn, language, {n(f.columnsPerTurn, 3)}),
        sentence(K::DiscTurnsPerSecond, language, {n(f.turnsPerSecond, 2)}),
        sentence(K::DiscDotArc, language, {n(f.innerDotArcMm, 2), n(f.outerDotArcMm, 2)}),
        sentence(K::DiscImageShare, language, {n(f.imageShare * kPercent, 1)}),
        sentence(K::DiscPassAndTurn, language,
                 {n(f.passMicroseconds / kMicrosecondsPerMillisecond, 3),
                  n(f.turnMicroseconds / kMicrosecondsPerMillisecond, 3)}),
    };
}

std::string undrawableRadiusSentence(double radius, Language language, const DecimalSeparator& separator)
{
    // The figures fill the sentence by position: lower limit, upper limit, then the refused
    // radius, the same order checkDrawableRadius uses.
    return sentence(SentenceKey::DiscUndrawableRadius, language,
                    {formatNumber(kSmallestDrawnRadius, separator), formatNumber(kLargestDrawnRadius, separator),
                     formatNumber(radius, separator)});
}

} // namespace led
