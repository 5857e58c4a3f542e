// The core as the web page reaches it: plain values in and out (texts,
// numbers, a pattern as 280 characters), every failure turned into an error
// kind and the message the window's error box shows. Nothing here decides
// anything the core does not.

#include "web/binding/PatternCells.h"

#include "core/ErrorText.h"
#include "core/Errors.h"
#include "core/RotationTiming.h"
#include "core/display/DiscSvg.h"
#include "core/display/DisplayModel.h"
#include "core/display/DisplayWarningText.h"
#include "core/display/FigureText.h"
#include "core/files/CodeFileReader.h"
#include "core/files/CodeFileText.h"
#include "core/firmware/FirmwareOptions.h"
#include "core/firmware/FirmwareProgram.h"
#include "core/numbers/DecimalSeparator.h"
#include "core/numbers/NumberText.h"
#include "core/pattern/GreyImage.h"
#include "core/pattern/ImageToPattern.h"
#include "core/pattern/PatternOperations.h"
#include "core/pattern/PatternText.h"
#include "core/pattern/PinMap.h"
#include "core/pattern/TextLayout.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <stdexcept>
#include <string>

using emscripten::val;

namespace {

// The class name the error kinds carry in the program's own terms.
std::string errorKind(const led::Exception& error)
{
    if (dynamic_cast<const led::EConvertError*>(&error)) return "EConvertError";
    if (dynamic_cast<const led::EInOutError*>(&error)) return "EInOutError";
    if (dynamic_cast<const led::EZeroDivide*>(&error)) return "EZeroDivide";
    if (dynamic_cast<const led::EOverflow*>(&error)) return "EOverflow";
    if (dynamic_cast<const led::EInvalidOp*>(&error)) return "EInvalidOp";
    if (dynamic_cast<const led::EMathError*>(&error)) return "EMathError";
    return "Exception";
}

// Sets error (the kind) and message (as the error box shows it) on result.
void setError(val& result, const std::string& kind, const std::string& message)
{
    result.set("error", kind);
    result.set("message", led::messageForDisplay(message));
}

// Runs body on a fresh result object; a failure leaves what body set so far
// and adds the error, as a failing command leaves what it already showed.
template <typename Body>
val withErrors(Body body)
{
    val result = val::object();
    try {
        body(result);
    } catch (const led::Exception& error) {
        setError(result, errorKind(error), error.message());
    } catch (const std::exception& error) {
        setError(result, "Exception", error.what());
    }
    return result;
}

led::DecimalSeparator separatorOf(const std::string& text) { return led::DecimalSeparator(text); }

// The Generate command: the two numbers as the window shows them, then the
// bytes of input.txt. A failing file stage comes after both numbers, as in
// the window.
val generate(const std::string& speedText, const std::string& radiusText, const std::string& separatorText,
             const std::string& cells)
{
    return withErrors([&](val& result) {
        const led::DecimalSeparator separator = separatorOf(separatorText);
        const led::RotationTiming timing = led::computeTiming(speedText, radiusText, separator);
        result.set("pointPeriod", led::formatNumber(timing.pointPeriod, separator));
        result.set("pointCount", led::formatNumber(timing.pointCount, separator));
        result.set("code", led::codeFileText(web::patternOf(cells), timing.pointPeriod, separator));
    });
}

// The separator the desktop takes for a locale whose decimal separator is
// localeText.
std::string decimalSeparatorFor(const std::string& localeText)
{
    return std::string(led::DecimalSeparator::localeOrDot(localeText).text());
}

// The port bit of row 0 (top) ... 6, such as "PORTB.4", which the window
// names in each cell's description.
std::string portBitOfRow(int row) { return std::string(led::portBitOfRow(row)); }

std::string editedPattern(const std::string& operation, const std::string& cells)
{
    const led::LedPattern pattern = web::patternOf(cells);
    if (operation == "clear") return web::cellsOf(led::clearedPattern());
    if (operation == "invert") return web::cellsOf(led::invertedPattern(pattern));
    if (operation == "shiftLeft") return web::cellsOf(led::shiftedLeft(pattern));
    if (operation == "shiftRight") return web::cellsOf(led::shiftedRight(pattern));
    if (operation == "shiftUp") return web::cellsOf(led::shiftedUp(pattern));
    if (operation == "shiftDown") return web::cellsOf(led::shiftedDown(pattern));
    if (operation == "mirror") return web::cellsOf(led::mirroredLeftRight(pattern));
    if (operation == "flip") return web::cellsOf(led::flippedTopBottom(pattern));
    throw std::invalid_argument("no pattern operation " + operation);
}

// text in the dot font from column startColumn (0 = leftmost).
val textPattern(const std::string& text, int startColumn)
{
    return withErrors([&](val& result) {
        const led::TextLayout layout = led::renderText(text, startColumn);
        result.set("cells", web::cellsOf(layout.pattern));
        result.set("neededColumns", layout.neededColumns);
        result.set("clippedColumns", layout.clippedColumns);
        result.set("clippedText", layout.clippedText);
        val unknown = val::array();
        for (const std::string& character : layout.unknownCharacters) unknown.call<void>("push", character);
        result.set("unknownCharacters", unknown);
    });
}

// Weights of red, green and blue in 32nds, as Qt's qGray takes them, so that
// a picture imports in the page as it does in the window.
constexpr int kRedWeight = 11;
constexpr int kGreenWeight = 16;
constexpr int kBlueWeight = 5;
constexpr int kWeightShift = 5;
constexpr std::size_t kRgbaBytes = 4;

// rgba: width * height pixels as a canvas holds them (red, green, blue,
// alpha, row by row from the top).
val picturePattern(int width, int height, const std::string& rgba, int thresholdPercent, bool invert,
                   int firstColumn)
{
    return withErrors([&](val& result) {
        led::GreyImage image(width, height);
        if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kRgbaBytes) {
            throw std::invalid_argument("the pixels do not match the picture's size");
        }
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const auto* pixel = reinterpret_cast<const unsigned char*>(rgba.data()) +
                                    (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * kRgbaBytes;
                const int grey = (pixel[0] * kRedWeight + pixel[1] * kGreenWeight + pixel[2] * kBlueWeight) >> kWeightShift;
                image.set(x, y, {static_cast<std::uint8_t>(grey), pixel[3]});
            }
        }
        led::ImageImportSettings settings;
        settings.thresholdPercent = thresholdPercent;
        settings.invert = invert;
        settings.firstColumn = firstColumn;
        result.set("cells", web::cellsOf(led::imageToPattern(image, settings)));
    });
}

val patternFromText(const std::string& text, const std::string& sourceName)
{
    return withErrors([&](val& result) { result.set("cells", web::cellsOf(led::parsePatternText(text, sourceName))); });
}

std::string textOfPattern(const std::string& cells) { return led::patternText(web::patternOf(cells)); }

val patternFromCodeFile(const std::string& text, const std::string& sourceName)
{
    return withErrors([&](val& result) { result.set("cells", web::cellsOf(led::readCodeFilePattern(text, sourceName))); });
}

// The display's picture and what a builder checks, with the figures as the
// window shows them (the same decimals and separator).
val disc(const std::string& speedText, const std::string& radiusText, const std::string& separatorText,
         const std::string& cells, bool anticlockwise)
{
    return withErrors([&](val& result) {
        const led::DecimalSeparator separator = separatorOf(separatorText);
        try {
            const led::DisplayModel model =
                led::modelDisplay(speedText, radiusText, web::patternOf(cells), separator,
                                  anticlockwise ? led::Rotation::Anticlockwise : led::Rotation::Clockwise);
            result.set("svg", led::discSvg(model));
            const led::DisplayFigures& f = model.figures;
            const auto n = [&](double value, int decimals) { return led::figureText(value, decimals, separator); };
            constexpr double kPercent = 100;
            constexpr double kMicrosecondsPerMillisecond = 1000;
            val figures = val::object();
            figures.set("columnMicroseconds", n(static_cast<double>(f.columnMicroseconds), 0));
            figures.set("columnDegrees", n(f.columnDegrees, 3));
            figures.set("columnsPerTurn", n(f.columnsPerTurn, 3));
            figures.set("turnsPerSecond", n(f.turnsPerSecond, 2));
            figures.set("innerDotArcMm", n(f.innerDotArcMm, 2));
            figures.set("outerDotArcMm", n(f.outerDotArcMm, 2));
            figures.set("imagePercent", n(f.imageShare * kPercent, 1));
            figures.set("passMilliseconds", n(f.passMicroseconds / kMicrosecondsPerMillisecond, 3));
            figures.set("turnMilliseconds", n(f.turnMicroseconds / kMicrosecondsPerMillisecond, 3));
            result.set("figures", figures);
            // The window's sentences, in Russian, from the core.
            val warnings = val::array();
            for (const std::string& text : led::warningTexts(model, led::Language::Russian, separator)) {
                warnings.call<void>("push", text);
            }
            result.set("warnings", warnings);
        } catch (const led::UndrawableRadius& error) {
            result.set("undrawableRadius", led::formatNumber(error.radius(), separator));
            result.set("smallestRadius", led::formatNumber(led::kSmallestDrawnRadius, separator));
            result.set("largestRadius", led::formatNumber(led::kLargestDrawnRadius, separator));
        }
    });
}

// The firmware program for the chip, by the command line's names of its
// options (target "c" or "arduino", chip such as "ATmega8", clock in Hz, sync
// "none" or "int0"), with the display's warnings in Russian. A timing the
// chip cannot do fails with the refusal in Russian, as the window says it.
val firmware(const std::string& speedText, const std::string& radiusText, const std::string& separatorText,
             const std::string& cells, const std::string& target, const std::string& chip, double clockHz,
             const std::string& sync, bool closeLastColumn)
{
    return withErrors([&](val& result) {
        const led::DecimalSeparator separator = separatorOf(separatorText);
        led::FirmwareOptions options;
        const led::FirmwareTargetChoice* targetChoice = led::findFirmwareTarget(target);
        const led::ChipChoice* chipChoice = led::findChip(chip);
        const led::ClockChoice* clockChoice = led::findClock(static_cast<std::uint32_t>(clockHz));
        const led::PassStartChoice* startChoice = led::findPassStart(sync);
        if (!targetChoice || !chipChoice || !clockChoice || !startChoice) {
            throw std::invalid_argument("no such firmware option");
        }
        options.target = targetChoice->target;
        options.chip = chipChoice;
        options.clockHz = clockChoice->hz;
        options.start = startChoice->start;
        if (closeLastColumn) options.lastColumn = led::LastColumn::Closed;
        try {
            const led::FirmwareProgram program =
                led::writeFirmwareProgram(speedText, radiusText, web::patternOf(cells), separator, options);
            result.set("text", program.text);
            val warnings = val::array();
            for (const std::string& text : led::warningTexts(program.model, led::Language::Russian, separator)) {
                warnings.call<void>("push", text);
            }
            result.set("warnings", warnings);
        } catch (const led::FirmwareRefusal& refusal) {
            setError(result, "FirmwareRefusal", led::refusalText(refusal, led::Language::Russian));
        }
    });
}

} // namespace

EMSCRIPTEN_BINDINGS(ledcodegen)
{
    emscripten::function("generate", &generate);
    emscripten::function("decimalSeparatorFor", &decimalSeparatorFor);
    emscripten::function("portBitOfRow", &portBitOfRow);
    emscripten::function("editedPattern", &editedPattern);
    emscripten::function("textPattern", &textPattern);
    emscripten::function("picturePattern", &picturePattern);
    emscripten::function("patternFromText", &patternFromText);
    emscripten::function("textOfPattern", &textOfPattern);
    emscripten::function("patternFromCodeFile", &patternFromCodeFile);
    emscripten::function("disc", &disc);
    emscripten::function("firmware", &firmware);
}
