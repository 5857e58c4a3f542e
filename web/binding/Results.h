#pragma once
// What every subject of the binding shares, as shared.js does for the
// page's scripts: the page's language, and the result objects the page gets
// back, holding what a call made and, where it failed, the error kind and
// the message the window's error box shows.

#include "core/Errors.h"
#include "core/numbers/DecimalSeparator.h"
#include "core/sentences/Language.h"

#include <emscripten/val.h>

#include <exception>
#include <string>
#include <vector>

namespace web {

// The page speaks Russian, as the window does; every sentence on a core fact
// comes from the core's catalogue in it.
inline constexpr led::Language kLanguage = led::Language::Russian;

// The class name the error kinds carry in the program's own terms.
std::string errorKind(const led::Exception& error);

// Sets error (the kind) and message (as the error box shows it) on result.
// The message is written out as the command line writes it to a terminal:
// a number the user typed is quoted whole, and a DEL, a zero-width space or
// U+202E in it shows as \x7f, \u200b, \u202e instead of vanishing or turning
// the sentence round.
void setError(emscripten::val& result, const std::string& kind, const std::string& message);

// Runs body on a fresh result object; a failure leaves what body set so far
// and adds the error, as a failing command leaves what it already showed.
template <typename Body>
emscripten::val withErrors(Body body)
{
    emscripten::val result = emscripten::val::object();
    try {
        body(result);
    } catch (const led::Exception& error) {
        setError(result, errorKind(error), error.message());
    } catch (const std::exception& error) {
        setError(result, "Exception", error.what());
    }
    return result;
}

// The decimal separator the page passes as its text.
led::DecimalSeparator separatorOf(const std::string& text);

// texts as an array of the page's strings.
emscripten::val textArray(const std::vector<std::string>& texts);

} // namespace web
