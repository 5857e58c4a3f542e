/*
 * Connects the page's Generate command and its file handling to the core. Cells and field texts
 * come in as strings; generate and the two pattern readers answer with a result object filled
 * inside withErrors, while notices and refusals are plain sentences. Names of files are echoed
 * through echoText before they go into a refusal or a reader's error. After a failure, generate
 * runs the timing again to find which field to point at.
 */
#include "web/binding/Files.h"

#include "web/binding/PatternCells.h"
#include "web/binding/Results.h"

#include "core/EchoText.h"
#include "core/FileLineError.h"
#include "core/display/RotationTiming.h"
#include "core/files/CodeFileNotices.h"
#include "core/files/CodeFileReader.h"
#include "core/files/CodeFileText.h"
#include "core/files/FileLimits.h"
#include "core/numbers/NumberText.h"
#include "core/pattern/PatternText.h"
#include "core/sentences/Catalogue.h"

#include <cstdint>
#include <stdexcept>

using emscripten::val;

namespace web {

namespace {

// The field a failed Generate sends the user to: the speed when it fails
// with a radius that cannot (the speed is read first), else the radius.
std::string fieldToCorrect(const std::string& speedText, const std::string& separatorText)
{
    constexpr const char* kHarmlessRadius = "1";
    try {
        // A probe whose value is dropped: the real speed with a radius of "1". If this throws, the
        // speed alone is to blame; with both fields "x" the answer is therefore "speed".
        led::computeTiming(speedText, kHarmlessRadius, separatorOf(separatorText));
    } catch (const led::Exception&) {
        return "speed";
    }
    // Also the answer when the numbers were fine and a later step of Generate failed.
    return "radius";
}

led::FileRole fileRoleOf(const std::string& role)
{
    if (role == "picture") return led::FileRole::Picture;
    if (role == "patternOrCode") return led::FileRole::PatternOrCode;
    throw std::invalid_argument("no file role " + role);
}

// The cells of a pattern or code file that read reads; a file that does not
// read is told in the page's language, its name echoed as fileLengthRefusal
// echoes it.
template <typename Read>
val patternFromFile(Read read)
{
    // read is called in here and not by the caller, so that whatever it throws meets the handler
    // below or withErrors.
    return withErrors([&](val& result) {
        try {
            result.set("cells", web::cellsOf(read()));
        } catch (const led::FileLineError& error) {
            // Only errors that carry a line of the file are worded here, in the page's language;
            // other exceptions go on to withErrors.
            setError(result, errorKind(error), led::fileLineErrorText(error, kLanguage));
        }
    });
}

} // namespace

val generate(const std::string& speedText, const std::string& radiusText, const std::string& separatorText,
             const std::string& cells)
{
    val result = withErrors([&](val& result) {
        const led::DecimalSeparator separator = separatorOf(separatorText);
        const led::RotationTiming timing = led::computeTiming(speedText, radiusText, separator);
        result.set("pointPeriod", led::formatNumber(timing.pointPeriod, separator));
        result.set("pointCount", led::formatNumber(timing.pointCount, separator));
        // Uses the unrounded period from the timing, not the text formatted for the page above.
        result.set("code", led::codeFileText(web::patternOf(cells), timing.pointPeriod, separator));
    });
    // The "error" key marks a failed run, so this check must follow withErrors; a successful
    // result never gets a "field".
    if (result.hasOwnProperty("error")) result.set("field", fieldToCorrect(speedText, separatorText));
    return result;
}

std::string codeCopiedNotice(const std::string& code) { return led::codeCopiedNotice(code, kLanguage); }

std::string codeWrittenNotice(const std::string& fileName) { return led::codeWrittenNotice(fileName, kLanguage); }

std::string fileLengthRefusal(const std::string& sourceName, double size, const std::string& role)
{
    // size comes as a double because JavaScript numbers do, and goes to 64 bits so that a length
    // such as 5000000000, too big for 32 bits, is compared whole.
    return led::fileLengthRefusal(led::echoText(sourceName), static_cast<std::uint64_t>(size), fileRoleOf(role), kLanguage);
}

std::string fileReadRefusal(const std::string& sourceName)
{
    return led::sentence(led::SentenceKey::FileNotReadByBrowser, kLanguage, {led::echoText(sourceName)});
}

std::string fileWriteRefusal(const std::string& fileName)
{
    return led::sentence(led::SentenceKey::FileNotWrittenByBrowser, kLanguage, {led::echoText(fileName)});
}

std::string clipboardRefusal() { return led::sentence(led::SentenceKey::ClipboardRefused, kLanguage); }

val patternFromText(const std::string& text, const std::string& sourceName)
{
    // The lambda holds references to both arguments, which works because it runs before this
    // function returns.
    return patternFromFile([&] { return led::parsePatternText(text, led::echoText(sourceName)); });
}

val patternFromCodeFile(const std::string& text, const std::string& sourceName)
{
    return patternFromFile([&] { return led::readCodeFilePattern(text, led::echoText(sourceName)); });
}

std::string textOfPattern(const std::string& cells) { return led::patternText(web::patternOf(cells)); }

} // namespace web
