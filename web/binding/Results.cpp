/*
 * Supplies the shared pieces for reporting to the page: naming an exception's kind, filling in the
 * error fields and converting separators and lists.
 */
#include "web/binding/Results.h"

#include "core/ErrorText.h"
#include "core/TerminalText.h"

using emscripten::val;

namespace web {

std::string errorKind(const led::Exception& error)
{
    if (dynamic_cast<const led::EConvertError*>(&error)) return "EConvertError";
    if (dynamic_cast<const led::EInOutError*>(&error)) return "EInOutError";
    if (dynamic_cast<const led::EZeroDivide*>(&error)) return "EZeroDivide";
    if (dynamic_cast<const led::EOverflow*>(&error)) return "EOverflow";
    if (dynamic_cast<const led::EInvalidOp*>(&error)) return "EInvalidOp";
    // Tested after the narrower arithmetic kinds, since dynamic_cast also matches a base class and
    // would hide any of them derived from it.
    if (dynamic_cast<const led::EMathError*>(&error)) return "EMathError";
    return "Exception";
}

void setError(val& result, const std::string& kind, const std::string& message)
{
    result.set("error", kind);
    // Escaping comes last so that it covers everything messageForDisplay returns.
    result.set("message", led::escapeControlCharacters(led::messageForDisplay(message)));
}

led::DecimalSeparator separatorOf(const std::string& text) { return led::DecimalSeparator(text); }

val textArray(const std::vector<std::string>& texts)
{
    val array = val::array();
    for (const std::string& text : texts) array.call<void>("push", text);
    return array;
}

} // namespace web
