/*
 * Turns the page's field texts and cell string into one display model, then derives the picture,
 * the figure lines and the warnings from that same model, so the three agree with each other.
 */
#include "web/binding/Disc.h"

#include "web/binding/PatternCells.h"
#include "web/binding/Results.h"

#include "core/display/DiscFigureText.h"
#include "core/display/DiscSvg.h"
#include "core/display/DisplayModel.h"
#include "core/display/DisplayWarningText.h"

using emscripten::val;

namespace web {

val disc(const std::string& speedText, const std::string& radiusText, const std::string& separatorText,
         const std::string& cells, bool anticlockwise)
{
    return withErrors([&](val& result) {
        const led::DecimalSeparator separator = separatorOf(separatorText);
        try {
            const led::DisplayModel model =
                led::modelDisplay(speedText, radiusText, web::patternOf(cells), separator,
                                  anticlockwise ? led::Rotation::Anticlockwise : led::Rotation::Clockwise);
            result.set("svg", led::discSvg(model, kLanguage));
            result.set("figures", textArray(led::discFigureLines(model, kLanguage, separator)));
            // The window's sentences, in Russian, from the core.
            result.set("warnings", textArray(led::warningTexts(model, kLanguage, separator)));
        } catch (const led::UndrawableRadius& error) {
            // The radius is caught here, before withErrors sees it, so the page gets an ordinary
            // result. When modelDisplay throws it, nothing has been set yet and this sentence is
            // the only key.
            result.set("undrawableRadius", led::undrawableRadiusSentence(error.radius(), kLanguage, separator));
        }
    });
}

} // namespace web
