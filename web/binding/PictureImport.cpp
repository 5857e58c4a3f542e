/*
 * Answers the page's questions about a picture and finally turns its pixels into a pattern,
 * keeping nothing between calls. The checks can run in stages: on the first bytes of a file, on
 * known dimensions, or on SVG text. A check that finds nothing to object to returns an empty
 * string, so the page can test the answer and show it as it is. Only picturePattern runs inside
 * withErrors and reports a failure in its result object.
 */
#include "web/binding/PictureImport.h"

#include "web/binding/PatternCells.h"
#include "web/binding/Results.h"

#include "core/EchoText.h"
#include "core/TerminalText.h"
#include "core/files/PictureHeaderSize.h"
#include "core/files/SvgReferences.h"
#include "core/files/SvgSize.h"
#include "core/pattern/GreyImage.h"
#include "core/pattern/ImageToPattern.h"
#include "core/pattern/PictureImport.h"
#include "core/pattern/PictureImportNotes.h"
#include "core/pattern/PictureLimits.h"
#include "core/sentences/Catalogue.h"

#include <cstdint>
#include <optional>

using emscripten::val;

namespace web {

val limits()
{
    val result = val::object();
    result.set("defaultThresholdPercent", led::kDefaultThresholdPercent);
    result.set("maxThresholdPercent", led::kMaxThresholdPercent);
    // The cast gives the page an ordinary JavaScript number whatever integer type the constant
    // has.
    result.set("pictureHeaderBytes", static_cast<double>(led::kPictureHeaderBytes));
    result.set("largestInflatedSvg", static_cast<double>(led::kLargestInflatedSvg));
    return result;
}

val pictureWorkingSize(int width, int height)
{
    const led::PictureSize working = led::workingSizeOf(width, height);
    val result = val::object();
    result.set("width", working.width);
    result.set("height", working.height);
    return result;
}

std::string pictureSizeRefusal(const std::string& sourceName, double width, double height)
{
    // The dimensions arrive as JavaScript numbers, hence double, and any fraction is dropped here.
    // 64 bits leave room for sizes beyond the range of int.
    const std::optional<std::string> reason = led::oversizeReason(
        static_cast<std::int64_t>(width), static_cast<std::int64_t>(height), led::kMaxPicturePixels, kLanguage);
    return reason ? led::escapeControlCharacters(led::pictureRefusal(led::echoText(sourceName), *reason, kLanguage))
                  : std::string();
}

std::string pictureHeaderRefusal(const std::string& sourceName, const std::string& firstBytes)
{
    // An empty answer does not tell a size within the limit from no size found; statesPictureSize
    // asks the same parser and separates the two.
    const std::optional<led::PictureHeader> size = led::pictureHeaderSize(firstBytes);
    return size ? pictureSizeRefusal(sourceName, static_cast<double>(size->width), static_cast<double>(size->height))
                : std::string();
}

bool statesPictureSize(const std::string& firstBytes) { return led::pictureHeaderSize(firstBytes).has_value(); }

std::string svgRefusal(const std::string& sourceName, const std::string& text)
{
    // The core first names the reason as a value, and only a refusal is then put into words in the
    // page's language.
    const std::optional<led::SvgRefusal> refusal = led::svgTextRefusal(text);
    return refusal ? led::pictureRefusal(led::echoText(sourceName), led::svgRefusalText(*refusal, kLanguage), kLanguage)
                   : std::string();
}

val svgDefaultSize(const std::string& text)
{
    const std::optional<led::PictureHeader> size = led::svgDefaultSize(text);
    // Returns null instead of an object with zeros, so the caller has to test the answer before
    // reading width or height.
    if (!size) return val::null();
    val result = val::object();
    result.set("width", static_cast<double>(size->width));
    result.set("height", static_cast<double>(size->height));
    return result;
}

std::string pictureReadRefusal(const std::string& sourceName)
{
    return led::pictureRefusal(led::echoText(sourceName),
                               led::sentence(led::SentenceKey::PictureNotDecodedByBrowser, kLanguage), kLanguage);
}

std::string svgzRefusal(const std::string& sourceName, const std::string& kind)
{
    // Only the exact text "tooLarge" selects the size message, which has the limit filled in; any
    // other kind, an empty one included, is reported as damage.
    const std::string reason =
        kind == "tooLarge"
            ? led::sentence(led::SentenceKey::SvgzInflatesTooFar, kLanguage, {std::to_string(led::kLargestInflatedSvg)})
            : led::sentence(led::SentenceKey::SvgzDamaged, kLanguage);
    return led::pictureRefusal(led::echoText(sourceName), reason, kLanguage);
}

val picturePattern(int width, int height, const std::string& rgba, int thresholdPercent, bool invert,
                   int firstColumn, bool fitWidth, bool keepMargins, const std::string& separatorText)
{
    // The order of the steps decides what a failure leaves behind: if the import throws, the
    // result holds just the error, but if wording a note throws, the cells are already set and
    // stay.
    return withErrors([&](val& result) {
        const led::PictureImportSettings settings{
            .scaling = {.thresholdPercent = thresholdPercent,
                        .invert = invert,
                        .firstColumn = firstColumn,
                        .fit = fitWidth ? led::PictureFit::Width : led::PictureFit::Height},
            .keepMargins = keepMargins};
        // The string carries raw bytes with its own length, so zero bytes among the pixels do not
        // end it. The one import result then supplies both the cells and the notes, which keeps
        // them in step.
        const led::PictureImport import = led::importPicture(led::greyImageOfRgba(width, height, rgba), settings);
        result.set("cells", web::cellsOf(import.pattern));
        // Apart, as the window shows them: the scale with what was left out,
        // and the warning when the shrink lost most of the ink ('' if not).
        result.set("scaleNote", led::pictureScaleNote(import, kLanguage, separatorOf(separatorText)));
        result.set("inkNote", led::pictureInkNote(import, kLanguage));
    });
}

} // namespace web
