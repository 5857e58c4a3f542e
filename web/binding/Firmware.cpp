/*
 * Builds two kinds of firmware for the page and lists the choices for them. Both builders look up
 * the page's option names in the core's tables, refuse unknown ones before using any row, and then
 * fill an options or settings structure for the core. A refusal by the core is caught inside
 * withErrors and reported under its own kind with a translated sentence. The names listed by
 * firmwareChoices are the ones the lookups expect back.
 */
#include "web/binding/Firmware.h"

#include "web/binding/PatternCells.h"
#include "web/binding/Results.h"

#include "core/display/DisplayModel.h"
#include "core/display/DisplayWarningText.h"
#include "core/firmware/BoardText.h"
#include "core/firmware/Boards.h"
#include "core/firmware/DisplayProgram.h"
#include "core/firmware/DisplayProgramModel.h"
#include "core/firmware/DisplayTable.h"
#include "core/firmware/FirmwareOptions.h"
#include "core/firmware/FirmwareProgram.h"
#include "core/numbers/NumberText.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

using emscripten::val;

namespace web {

namespace {

// The file names the display program's downloads offer; the exported
// source's build commands name the .hex after the source.
constexpr const char* kDisplaySourceName = "display.c";
constexpr const char* kDisplayHexName = "display.hex";

double typedValue(const std::string& text, const led::DecimalSeparator& separator)
{
    // Used for the display program, whose settings hold numbers; the line program hands its texts
    // to the core unparsed.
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
        // Without this catch, a radius that cannot be drawn would cost the page the .hex and
        // source as well, though only the warnings need the disc.
        return {};
    }
}

} // namespace

val firmware(const std::string& speedText, const std::string& radiusText, const std::string& separatorText,
             const std::string& cells, const std::string& target, const std::string& chip, double clockHz,
             const std::string& sync, bool closeLastColumn)
{
    return withErrors([&](val& result) {
        const led::DecimalSeparator separator = separatorOf(separatorText);
        led::FirmwareOptions options;
        const led::FirmwareTargetChoice* targetChoice = led::findFirmwareTarget(target);
        const led::ChipChoice* chipChoice = led::findChip(chip);
        // The page's number arrives as a double; the cast drops any fraction before the table
        // lookup, so 8000000.5 would be looked up as 8000000.
        const led::ClockChoice* clockChoice = led::findClock(static_cast<std::uint32_t>(clockHz));
        const led::PassStartChoice* startChoice = led::findPassStart(sync);
        // Each lookup gives null for a name not in its table, so all four are checked before the
        // first is dereferenced.
        if (!targetChoice || !chipChoice || !clockChoice || !startChoice) {
            throw std::invalid_argument("no such firmware option");
        }
        options.target = targetChoice->target;
        options.chip = chipChoice;
        options.clockHz = clockChoice->hz;
        options.start = startChoice->start;
        // When the flag is off, the default of FirmwareOptions stays in force.
        if (closeLastColumn) options.lastColumn = led::LastColumn::Closed;
        try {
            const led::FirmwareProgram program =
                led::writeFirmwareProgram(speedText, radiusText, web::patternOf(cells), separator, options);
            result.set("text", program.text);
            // Taken from the model the program was written with, so text and warnings describe the
            // same display.
            result.set("warnings", textArray(led::warningTexts(program.model, kLanguage, separator)));
        } catch (const led::FirmwareRefusal& refusal) {
            // Caught here to give the page a kind of its own and a sentence in its language.
            setError(result, "FirmwareRefusal", led::refusalText(refusal, kLanguage));
        }
    });
}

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
        // Tells the page whether the user must pick a clock; displayFirmware asks the same
        // isBareChip question when it chooses one.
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

val displayFirmware(const std::string& speedText, const std::string& radiusText, const std::string& separatorText,
                    const std::string& cells, const std::string& board, double clockHz, const std::string& sync,
                    const std::string& sensorAngleText, bool anticlockwise)
{
    return withErrors([&](val& result) {
        const led::DecimalSeparator separator = separatorOf(separatorText);
        const led::BoardChoice* boardChoice = led::findBoard(board);
        const led::ClockChoice* clockChoice = led::findClock(static_cast<std::uint32_t>(clockHz));
        const led::PassStartChoice* startChoice = led::findPassStart(sync);
        // A missing clock matters only for a bare chip. A board with its own clock passes even
        // when clockHz is 0 or not in the table.
        if (!boardChoice || !startChoice || (led::isBareChip(*boardChoice) && !clockChoice)) {
            throw std::invalid_argument("no such firmware option");
        }
        led::DisplaySettings settings;
        settings.chip = &led::chipOf(*boardChoice);
        // clockChoice may be null here for a board, so it is read only in the bare chip's branch,
        // where the check above has ruled null out.
        settings.clockHz = led::isBareChip(*boardChoice) ? clockChoice->hz : boardChoice->clockHz;
        // Only the index pulse selects Measured; any other start found in the table runs at the
        // typed speed.
        settings.mode = startChoice->start == led::PassStart::IndexPulse ? led::DisplayMode::Measured
                                                                          : led::DisplayMode::TypedSpeed;
        // Parsed in both modes, so a speed that is no number fails even when the sensor times the
        // turns.
        settings.typedRpm = typedValue(speedText, separator);
        settings.radiusMm = typedValue(radiusText, separator);
        // In the typed speed mode the angle's text is not parsed at all, so an empty or half-typed
        // angle cannot fail the build.
        if (settings.mode == led::DisplayMode::Measured)
            settings.sensorAngleDegrees = typedValue(sensorAngleText, separator);
        settings.rotation = anticlockwise ? led::Rotation::Anticlockwise : led::Rotation::Clockwise;
        const led::LedPattern pattern = web::patternOf(cells);
        try {
            // The .hex and the source are made from the same pattern and settings, and must stay
            // so for the exported source to match the image.
            result.set("hex", led::displayHex(pattern, settings));
            result.set("source", led::displayProgramExport(pattern, settings, kDisplaySourceName));
            result.set("hexName", std::string(kDisplayHexName));
            result.set("sourceName", std::string(kDisplaySourceName));
            result.set("warnings", textArray(displayProgramWarnings(pattern, settings, separator)));
        } catch (const led::DisplayRefused& refused) {
            // Covers every step of the try block, so a refusal from the .hex, the source or the
            // warnings is told alike.
            setError(result, "DisplayRefused", led::displayRefusalText(refused, kLanguage));
        }
    });
}

} // namespace web
