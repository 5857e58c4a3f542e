// The core as the web page reaches it: plain values in and out (texts,
// numbers, a pattern as 280 characters), every failure turned into an error
// kind and the message the window's error box shows. Nothing here decides
// anything the core does not.

#include "web/binding/PatternCells.h"

#include "core/EchoText.h"
#include "core/ErrorText.h"
#include "core/Errors.h"
#include "core/display/RotationTiming.h"
#include "core/TerminalText.h"
#include "core/display/DiscFigureText.h"
#include "core/display/DiscSvg.h"
#include "core/display/DisplayModel.h"
#include "core/firmware/DisplayProgramModel.h"
#include "core/display/DisplayWarningText.h"
#include "core/files/CodeFileNotices.h"
#include "core/files/CodeFileReader.h"
#include "core/files/CodeFileText.h"
#include "core/FileLineError.h"
#include "core/firmware/BoardText.h"
#include "core/firmware/Boards.h"
#include "core/firmware/DisplayProgram.h"
#include "core/flashing/FlashFailureText.h"
#include "core/flashing/ProgrammerOffers.h"
#include "core/firmware/DisplayTable.h"
#include "core/files/FileLimits.h"
#include "core/files/PictureHeaderSize.h"
#include "core/files/SvgReferences.h"
#include "core/files/SvgSize.h"
#include "core/firmware/FirmwareOptions.h"
#include "core/firmware/FirmwareProgram.h"
#include "core/numbers/DecimalSeparator.h"
#include "core/numbers/NumberText.h"
#include "core/pattern/CellDescriptionText.h"
#include "core/pattern/CellLine.h"
#include "core/pattern/GreyImage.h"
#include "core/pattern/ImageToPattern.h"
#include "core/pattern/PatternHistory.h"
#include "core/pattern/PatternOperations.h"
#include "core/pattern/PictureImport.h"
#include "core/pattern/PictureImportNotes.h"
#include "core/pattern/PictureLimits.h"
#include "core/pattern/PatternText.h"
#include "core/pattern/TextLayout.h"
#include "core/pattern/TextLayoutNotes.h"
#include "core/sentences/Catalogue.h"
#include "core/sentences/Language.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using emscripten::val;

namespace {

// The page speaks Russian, as the window does; every sentence on a core fact
// comes from the core's catalogue in it.
constexpr led::Language kLanguage = led::Language::Russian;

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
// The message is written out as the command line writes it to a terminal:
// a number the user typed is quoted whole, and a DEL, a zero-width space or
// U+202E in it shows as \x7f, \u200b, \u202e instead of vanishing or turning
// the sentence round.
void setError(val& result, const std::string& kind, const std::string& message)
{
    result.set("error", kind);
    result.set("message", led::escapeControlCharacters(led::messageForDisplay(message)));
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

// The field a failed Generate sends the user to: the speed when it fails
// with a radius that cannot (the speed is read first), else the radius.
std::string fieldToCorrect(const std::string& speedText, const std::string& separatorText)
{
    constexpr const char* kHarmlessRadius = "1";
    try {
        led::computeTiming(speedText, kHarmlessRadius, separatorOf(separatorText));
    } catch (const led::Exception&) {
        return "speed";
    }
    return "radius";
}

// The Generate command: the two numbers as the window shows them, then the
// bytes of input.txt. A failing file stage comes after both numbers, as in
// the window. A failure names the field to correct ("speed" or "radius").
val generate(const std::string& speedText, const std::string& radiusText, const std::string& separatorText,
             const std::string& cells)
{
    val result = withErrors([&](val& result) {
        const led::DecimalSeparator separator = separatorOf(separatorText);
        const led::RotationTiming timing = led::computeTiming(speedText, radiusText, separator);
        result.set("pointPeriod", led::formatNumber(timing.pointPeriod, separator));
        result.set("pointCount", led::formatNumber(timing.pointCount, separator));
        result.set("code", led::codeFileText(web::patternOf(cells), timing.pointPeriod, separator));
    });
    if (result.hasOwnProperty("error")) result.set("field", fieldToCorrect(speedText, separatorText));
    return result;
}

// What the page tells after Копировать код and Generate, as the window does.
std::string codeCopiedNotice(const std::string& code) { return led::codeCopiedNotice(code, kLanguage); }
std::string codeWrittenNotice(const std::string& fileName) { return led::codeWrittenNotice(fileName, kLanguage); }

// The refusal of a text longer than the page takes in the field labelled
// label (the page's limit, longestText characters).
std::string fieldTooLongNotice(const std::string& label, int longestText)
{
    return led::sentence(led::SentenceKey::FieldTooLong, kLanguage, {label, std::to_string(longestText)});
}

// Any other text the page quotes back (a name, a browser's reason): cut at
// kLongestQuote bytes, its invisible characters written out.
std::string echoText(const std::string& text) { return led::echoText(text); }

// The separator every front end takes for a locale whose decimal point is
// localeText, by the same first-character rule.
std::string decimalSeparatorFor(const std::string& localeText)
{
    return std::string(led::DecimalSeparator::ofLocale(localeText).text());
}

// Cell k (1 ... 280) described as the window describes it to a screen
// reader: its number, column, row and port bit.
std::string cellDescription(int k) { return led::cellDescription(k, kLanguage); }

val textArray(const std::vector<std::string>& texts)
{
    val array = val::array();
    for (const std::string& text : texts) array.call<void>("push", text);
    return array;
}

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

// The grid with added's lit cells lit as well, as "add to the marked cells"
// puts text or a picture over a drawing.
std::string addedPattern(const std::string& cells, const std::string& added)
{
    return web::cellsOf(led::litInEither(web::patternOf(cells), web::patternOf(added)));
}

// cells with every cell of a stroke's line from one grid point to another
// (either may lie outside the grid) set to lit.
std::string strokeLine(const std::string& cells, int fromColumn, int fromRow, int toColumn, int toRow, bool lit)
{
    return web::cellsOf(led::withLine(web::patternOf(cells), {fromColumn, fromRow}, {toColumn, toRow}, lit));
}

// The drawing's undo history (PatternHistory) as the page holds patterns.
class History {
public:
    explicit History(const std::string& cells) : history_(web::patternOf(cells)) {}
    std::string current() const { return web::cellsOf(history_.current()); }
    bool apply(const std::string& cells) { return history_.apply(web::patternOf(cells)); }
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    void undo() { history_.undo(); }
    void redo() { history_.redo(); }

private:
    led::PatternHistory history_;
};

// The bounds the page's picture import holds to, from the core's constants:
// the long side a picture is scaled down to, the threshold's range and the
// bytes of a file's start that state a picture's size (the largest picture
// it takes is pictureSizeRefusal's business, the longest file
// fileLengthRefusal's).
val limits()
{
    val result = val::object();
    result.set("pictureWorkingSize", led::kWorkingSize);
    result.set("defaultThresholdPercent", led::kDefaultThresholdPercent);
    result.set("maxThresholdPercent", led::kMaxThresholdPercent);
    result.set("pictureHeaderBytes", static_cast<double>(led::kPictureHeaderBytes));
    result.set("largestInflatedSvg", static_cast<double>(led::kLargestInflatedSvg));
    return result;
}

led::FileRole fileRoleOf(const std::string& role)
{
    if (role == "picture") return led::FileRole::Picture;
    if (role == "patternOrCode") return led::FileRole::PatternOrCode;
    throw std::invalid_argument("no file role " + role);
}

// The sentence that refuses a file of size bytes (File.size, which may pass
// 2^32) named sourceName, read as role ("patternOrCode" or "picture"), before
// it is read, as the command line refuses it; empty within the limit.
std::string fileLengthRefusal(const std::string& sourceName, double size, const std::string& role)
{
    return led::fileLengthRefusal(led::echoText(sourceName), static_cast<std::uint64_t>(size), fileRoleOf(role), kLanguage);
}

// The message that refuses a picture of width × height pixels named
// sourceName, as the desktop's decoder gives it; empty for one within the
// limit.
std::string pictureSizeRefusal(const std::string& sourceName, double width, double height)
{
    const std::optional<std::string> reason = led::oversizeReason(
        static_cast<std::int64_t>(width), static_cast<std::int64_t>(height), led::kMaxPicturePixels, kLanguage);
    return reason ? led::escapeControlCharacters(led::pictureRefusal(led::echoText(sourceName), *reason, kLanguage))
                  : std::string();
}

// The same refusal from the size the file's first bytes state (PNG, GIF,
// JPEG, BMP), before anything decodes it; empty when they state none or
// one within the limit.
std::string pictureHeaderRefusal(const std::string& sourceName, const std::string& firstBytes)
{
    const std::optional<led::PictureHeader> size = led::pictureHeaderSize(firstBytes);
    return size ? pictureSizeRefusal(sourceName, static_cast<double>(size->width), static_cast<double>(size->height))
                : std::string();
}

// Whether the first bytes state a size the page can check before decoding.
bool statesPictureSize(const std::string& firstBytes) { return led::pictureHeaderSize(firstBytes).has_value(); }

// The message that refuses the SVG text named sourceName for what it refers
// to, by the rule the desktop's decoder holds to; empty for one that reads
// nothing but itself.
std::string svgRefusal(const std::string& sourceName, const std::string& text)
{
    const std::optional<led::SvgRefusal> refusal = led::svgTextRefusal(text);
    return refusal ? led::pictureRefusal(led::echoText(sourceName), led::svgRefusalText(*refusal, kLanguage), kLanguage)
                   : std::string();
}

// The size the desktop's decoder draws the SVG text at ({width, height}),
// for the page to draw it the same; null when it states none.
val svgDefaultSize(const std::string& text)
{
    const std::optional<led::PictureHeader> size = led::svgDefaultSize(text);
    if (!size) return val::null();
    val result = val::object();
    result.set("width", static_cast<double>(size->width));
    result.set("height", static_cast<double>(size->height));
    return result;
}

// The message for a file the browser cannot decode as a picture.
std::string pictureReadRefusal(const std::string& sourceName)
{
    return led::pictureRefusal(led::echoText(sourceName),
                               led::sentence(led::SentenceKey::PictureNotDecodedByBrowser, kLanguage), kLanguage);
}

// The message for a compressed SVG (SVGZ) named sourceName that the page
// does not inflate: kind "tooLarge" past limits().largestInflatedSvg, as the
// desktop's decoder refuses it, else damaged.
std::string svgzRefusal(const std::string& sourceName, const std::string& kind)
{
    const std::string reason =
        kind == "tooLarge"
            ? led::sentence(led::SentenceKey::SvgzInflatesTooFar, kLanguage, {std::to_string(led::kLargestInflatedSvg)})
            : led::sentence(led::SentenceKey::SvgzDamaged, kLanguage);
    return led::pictureRefusal(led::echoText(sourceName), reason, kLanguage);
}

// The page's own refusals: a file the browser would not read or write, the
// clipboard it would not give.
std::string fileReadRefusal(const std::string& sourceName)
{
    return led::sentence(led::SentenceKey::FileNotReadByBrowser, kLanguage, {led::echoText(sourceName)});
}

// The sentence that ends the page's flashing run (web/page/stk500.js): kind is
// one of its failure kinds, or "done"; port is how the page names the board's
// port; signature the one found when another chip answered.
std::string flashOutcome(const std::string& kind, const std::string& chipName, const std::string& port,
                         const std::string& signature)
{
    using F = led::FlashFailure;
    const F failure = kind == "done"                ? F::None
                      : kind == "noAnswer"          ? F::NoAnswer
                      : kind == "signatureMismatch" ? F::SignatureMismatch
                      : kind == "verifyMismatch"    ? F::VerifyMismatch
                      : kind == "portGone"          ? F::PortUnusable
                      : kind == "cancelled"         ? F::Cancelled
                                                    : F::Other;
    led::FlashRequest request;
    request.port = port;
    return led::flashOutcomeText(failure, request, chipName, signature, kLanguage);
}

// The serial rows (the Arduino bootloader) of the programmers offered for
// the chip (the firmware table's name), as the window lists them. The page's
// own STK500 code speaks only that bootloader, so the USB programmers are
// left out; none for an unknown chip.
std::vector<led::ProgrammerOffer> bootloaderOffers(const std::string& chipName)
{
    std::vector<led::ProgrammerOffer> offers;
    const led::ChipChoice* chip = led::findChip(chipName);
    if (!chip) return offers;
    for (led::ProgrammerOffer& offer : led::programmerOffers(*chip, kLanguage)) {
        if (offer.baud) offers.push_back(std::move(offer));
    }
    return offers;
}

// Those rows for the page's list: [{ name, caption, baudRate }].
val bootloaderProgrammers(const std::string& chipName)
{
    val rows = val::array();
    for (const led::ProgrammerOffer& offer : bootloaderOffers(chipName)) {
        val row = val::object();
        row.set("name", std::string(offer.programmer->name));
        row.set("caption", offer.caption);
        row.set("baudRate", *offer.baud);
        rows.call<void>("push", row);
    }
    return rows;
}

// The hint beside the page's Прошить…: why it cannot flash (the browser has
// no Web Serial, the chip's boards no bootloader), or how a run starts.
std::string flashHint(bool webSerial, const std::string& chipName)
{
    if (!webSerial) return led::sentence(led::SentenceKey::FlashPageNeedsWebSerial, kLanguage);
    if (bootloaderOffers(chipName).empty()) {
        return led::sentence(led::SentenceKey::FlashPageNoBootloader, kLanguage, {led::echoText(chipName)});
    }
    return led::sentence(led::SentenceKey::FlashPageConnectBoard, kLanguage);
}

std::string fileWriteRefusal(const std::string& fileName)
{
    return led::sentence(led::SentenceKey::FileNotWrittenByBrowser, kLanguage, {led::echoText(fileName)});
}

std::string clipboardRefusal() { return led::sentence(led::SentenceKey::ClipboardRefused, kLanguage); }

// text in the dot font from column startColumn (0 = leftmost), with the
// text dialog's notes: the columns it takes, what does not fit, the
// characters without a glyph.
val textPattern(const std::string& text, int startColumn)
{
    return withErrors([&](val& result) {
        const led::TextLayout layout = led::renderText(text, startColumn);
        result.set("cells", web::cellsOf(layout.pattern));
        result.set("notes", textArray(led::textLayoutNotes(layout, startColumn, kLanguage)));
    });
}

// The picture import as the window and the command line make it
// (importPicture: cropped to the ink unless the margins are kept, fitted to
// 7 rows or 40 columns), from the pixels a canvas holds (greyImageOfRgba),
// with the notes on what the import did.
val picturePattern(int width, int height, const std::string& rgba, int thresholdPercent, bool invert,
                   int firstColumn, bool fitWidth, bool keepMargins, const std::string& separatorText)
{
    return withErrors([&](val& result) {
        const led::PictureImportSettings settings{
            .scaling = {.thresholdPercent = thresholdPercent,
                        .invert = invert,
                        .firstColumn = firstColumn,
                        .fit = fitWidth ? led::PictureFit::Width : led::PictureFit::Height},
            .keepMargins = keepMargins};
        const led::PictureImport import = led::importPicture(led::greyImageOfRgba(width, height, rgba), settings);
        result.set("cells", web::cellsOf(import.pattern));
        // Apart, as the window shows them: the scale with what was left out,
        // and the warning when the shrink lost most of the ink ('' if not).
        result.set("scaleNote", led::pictureScaleNote(import, kLanguage, separatorOf(separatorText)));
        result.set("inkNote", led::pictureInkNote(import, kLanguage));
    });
}

// The cells of a pattern or code file that read reads; a file that does not
// read is told in the page's language, its name echoed as fileLengthRefusal
// echoes it.
template <typename Read>
val patternFromFile(Read read)
{
    return withErrors([&](val& result) {
        try {
            result.set("cells", web::cellsOf(read()));
        } catch (const led::FileLineError& error) {
            setError(result, errorKind(error), led::fileLineErrorText(error, kLanguage));
        }
    });
}

val patternFromText(const std::string& text, const std::string& sourceName)
{
    return patternFromFile([&] { return led::parsePatternText(text, led::echoText(sourceName)); });
}

std::string textOfPattern(const std::string& cells) { return led::patternText(web::patternOf(cells)); }

val patternFromCodeFile(const std::string& text, const std::string& sourceName)
{
    return patternFromFile([&] { return led::readCodeFilePattern(text, led::echoText(sourceName)); });
}

// The display's picture and what a builder checks, with the figures' lines
// and the warnings as the window shows them; for a radius the disc cannot be
// drawn at, the sentence that says so.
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
            result.set("undrawableRadius", led::undrawableRadiusSentence(error.radius(), kLanguage, separator));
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
            result.set("warnings", textArray(led::warningTexts(program.model, kLanguage, separator)));
        } catch (const led::FirmwareRefusal& refusal) {
            setError(result, "FirmwareRefusal", led::refusalText(refusal, kLanguage));
        }
    });
}

// The chips and clocks of the firmware table, in its order, and the boards
// of the board table, in its order, with the default's name, for the page's
// firmware dialog to list. A board row: { name, caption, chip, bare, clockHz,
// bootloader, note }: the chip as the firmware table names it; a bare chip
// (bare, clockHz 0, no bootloader) leaves the clock and the programmer to
// choose; note says what a board fixes.
val firmwareChoices()
{
    val chips = val::array();
    for (const led::ChipChoice& chip : led::chips()) chips.call<void>("push", std::string(chip.name));
    val clocks = val::array();
    for (const led::ClockChoice& clock : led::clocks()) {
        val row = val::object();
        row.set("hz", clock.hz);
        row.set("caption", std::string(clock.russian));
        clocks.call<void>("push", row);
    }
    val boards = val::array();
    for (const led::BoardChoice& board : led::boards()) {
        val row = val::object();
        row.set("name", std::string(board.name));
        row.set("caption", std::string(board.russian));
        row.set("chip", std::string(led::chipOf(board).name));
        row.set("bare", led::isBareChip(board));
        row.set("clockHz", board.clockHz);
        row.set("bootloader", std::string(board.bootloader));
        row.set("note", led::boardFixedChoiceText(board, kLanguage));
        boards.call<void>("push", row);
    }
    val result = val::object();
    result.set("chips", chips);
    result.set("clocks", clocks);
    result.set("boards", boards);
    result.set("defaultBoard", std::string(led::defaultBoard().name));
    return result;
}

// What the page's STK500 code checks and writes a chip (the firmware table's
// name) by: { name, signature: [three bytes, as the bootloader sends them],
// pageBytes }; null for an unknown chip.
val flashChip(const std::string& chipName)
{
    const led::ChipChoice* chip = led::findChip(chipName);
    if (!chip) return val::null();
    constexpr int kSignatureBytes = 3; // the data sheets' "Signature Bytes", read from the first
    val signature = val::array();
    for (int shift = 8 * (kSignatureBytes - 1); shift >= 0; shift -= 8) {
        signature.call<void>("push", (chip->signature >> shift) & 0xffU);
    }
    val result = val::object();
    result.set("name", std::string(chip->name));
    result.set("signature", signature);
    result.set("pageBytes", chip->flashPageBytes);
    return result;
}

// The file names the display program's downloads offer; the exported
// source's build commands name the .hex after the source.
constexpr const char* kDisplaySourceName = "display.c";
constexpr const char* kDisplayHexName = "display.hex";

double typedValue(const std::string& text, const led::DecimalSeparator& separator)
{
    return static_cast<double>(led::parseNumber(text, separator));
}

// What the display program's disc warns of; none for a radius the disc is
// not drawn at.
std::vector<std::string> displayProgramWarnings(const led::LedPattern& pattern, const led::DisplaySettings& settings,
                                                const led::DecimalSeparator& separator)
{
    try {
        return led::warningTexts(led::modelDisplayProgram(pattern, settings), kLanguage, separator);
    } catch (const led::UndrawableRadius&) {
        return {};
    }
}

// The display program for the drawing: its .hex (the chip's embedded image
// with the drawing's table), its source with the table as C, and its
// warnings in Russian. board names a row of the board table (a bare chip's
// row carries the chip's name, such as "ATmega8"): a board runs at its own
// clock, a bare chip at clockHz. sync takes the command line's names: "int0"
// times every turn with the sensor on PD2 (the sensor angle counts then),
// "none" shows one pass a turn at the typed speed. Either is refused at a
// typed speed it cannot show, in Russian, as is any drawing the chip cannot
// show; a text that is no number fails as Generate says it.
val displayFirmware(const std::string& speedText, const std::string& radiusText, const std::string& separatorText,
                    const std::string& cells, const std::string& board, double clockHz, const std::string& sync,
                    const std::string& sensorAngleText, bool anticlockwise)
{
    return withErrors([&](val& result) {
        const led::DecimalSeparator separator = separatorOf(separatorText);
        const led::BoardChoice* boardChoice = led::findBoard(board);
        const led::ClockChoice* clockChoice = led::findClock(static_cast<std::uint32_t>(clockHz));
        const led::PassStartChoice* startChoice = led::findPassStart(sync);
        if (!boardChoice || !startChoice || (led::isBareChip(*boardChoice) && !clockChoice)) {
            throw std::invalid_argument("no such firmware option");
        }
        led::DisplaySettings settings;
        settings.chip = &led::chipOf(*boardChoice);
        settings.clockHz = led::isBareChip(*boardChoice) ? clockChoice->hz : boardChoice->clockHz;
        settings.mode = startChoice->start == led::PassStart::IndexPulse ? led::DisplayMode::Measured
                                                                          : led::DisplayMode::TypedSpeed;
        settings.typedRpm = typedValue(speedText, separator);
        settings.radiusMm = typedValue(radiusText, separator);
        if (settings.mode == led::DisplayMode::Measured)
            settings.sensorAngleDegrees = typedValue(sensorAngleText, separator);
        settings.rotation = anticlockwise ? led::Rotation::Anticlockwise : led::Rotation::Clockwise;
        const led::LedPattern pattern = web::patternOf(cells);
        try {
            result.set("hex", led::displayHex(pattern, settings));
            result.set("source", led::displayProgramExport(pattern, settings, kDisplaySourceName));
            result.set("hexName", std::string(kDisplayHexName));
            result.set("sourceName", std::string(kDisplaySourceName));
            result.set("warnings", textArray(displayProgramWarnings(pattern, settings, separator)));
        } catch (const led::DisplayRefused& refused) {
            setError(result, "DisplayRefused", led::displayRefusalText(refused, kLanguage));
        }
    });
}

} // namespace

EMSCRIPTEN_BINDINGS(ledcodegen)
{
    emscripten::function("generate", &generate);
    emscripten::function("decimalSeparatorFor", &decimalSeparatorFor);
    emscripten::function("codeCopiedNotice", &codeCopiedNotice);
    emscripten::function("codeWrittenNotice", &codeWrittenNotice);
    emscripten::function("fieldTooLongNotice", &fieldTooLongNotice);
    emscripten::function("echoText", &echoText);
    emscripten::function("cellDescription", &cellDescription);
    emscripten::function("editedPattern", &editedPattern);
    emscripten::function("addedPattern", &addedPattern);
    emscripten::function("strokeLine", &strokeLine);
    emscripten::class_<History>("History")
        .constructor<const std::string&>()
        .function("current", &History::current)
        .function("apply", &History::apply)
        .function("canUndo", &History::canUndo)
        .function("canRedo", &History::canRedo)
        .function("undo", &History::undo)
        .function("redo", &History::redo);
    emscripten::function("limits", &limits);
    emscripten::function("pictureSizeRefusal", &pictureSizeRefusal);
    emscripten::function("pictureReadRefusal", &pictureReadRefusal);
    emscripten::function("fileLengthRefusal", &fileLengthRefusal);
    emscripten::function("pictureHeaderRefusal", &pictureHeaderRefusal);
    emscripten::function("statesPictureSize", &statesPictureSize);
    emscripten::function("svgRefusal", &svgRefusal);
    emscripten::function("svgDefaultSize", &svgDefaultSize);
    emscripten::function("svgzRefusal", &svgzRefusal);
    emscripten::function("fileReadRefusal", &fileReadRefusal);
    emscripten::function("fileWriteRefusal", &fileWriteRefusal);
    emscripten::function("flashOutcome", &flashOutcome);
    emscripten::function("bootloaderProgrammers", &bootloaderProgrammers);
    emscripten::function("flashHint", &flashHint);
    emscripten::function("clipboardRefusal", &clipboardRefusal);
    emscripten::function("textPattern", &textPattern);
    emscripten::function("picturePattern", &picturePattern);
    emscripten::function("patternFromText", &patternFromText);
    emscripten::function("textOfPattern", &textOfPattern);
    emscripten::function("patternFromCodeFile", &patternFromCodeFile);
    emscripten::function("disc", &disc);
    emscripten::function("firmware", &firmware);
    emscripten::function("firmwareChoices", &firmwareChoices);
    emscripten::function("flashChip", &flashChip);
    emscripten::function("displayFirmware", &displayFirmware);
}
