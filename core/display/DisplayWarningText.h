#pragma once
// The display model's warnings as the user reads them: which figures each
// one quotes, to how many decimals and in which unit, filled into its
// sentence from the catalogue (core/sentences/Catalogue.h).

#include "core/display/DisplayModel.h"
#include "core/numbers/DecimalSeparator.h"
#include "core/sentences/Language.h"

#include <string>
#include <vector>

namespace led {

enum class FigureUnit { None, Percent, Milliseconds, Microseconds };

// One figure a warning quotes: the value as the model holds it, converted to
// unit, and the decimals it is written with.
struct QuotedFigure {
    double value = 0;
    int decimals = 0;
    FigureUnit unit = FigureUnit::None;
};

// The figures of warning, in the order its sentences quote them.
std::vector<QuotedFigure> quotedFigures(DisplayWarning warning, const DisplayModel& model);

// A figure with its unit: "101.9%", "47,181 мс", "2".
std::string quotedFigureText(const QuotedFigure& figure, Language language, const DecimalSeparator& separator);

// One sentence, ending in ".", with the quoted figures written by
// quotedFigureText.
std::string warningText(DisplayWarning warning, const DisplayModel& model, Language language,
                        const DecimalSeparator& separator);

// The sentences of all the model's warnings, in its order.
std::vector<std::string> warningTexts(const DisplayModel& model, Language language, const DecimalSeparator& separator);

} // namespace led
