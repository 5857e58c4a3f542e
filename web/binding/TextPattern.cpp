/*
 * Lays out a text through the core and returns its cells and notes together in one result object.
 */
#include "web/binding/TextPattern.h"

#include "web/binding/PatternCells.h"
#include "web/binding/Results.h"

#include "core/pattern/TextLayout.h"
#include "core/pattern/TextLayoutNotes.h"

using emscripten::val;

namespace web {

val textPattern(const std::string& text, int startColumn)
{
    return withErrors([&](val& result) {
        const led::TextLayout layout = led::renderText(text, startColumn);
        result.set("cells", web::cellsOf(layout.pattern));
        // Takes the same startColumn as the layout, or the columns left would be counted wrongly.
        result.set("notes", textArray(led::textLayoutNotes(layout, startColumn, kLanguage)));
    });
}

} // namespace web
