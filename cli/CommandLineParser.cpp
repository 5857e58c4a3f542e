#include "cli/CommandLineParser.h"

#include "cli/OptionTable.h"
#include "cli/ProgramTargets.h"
#include "core/firmware/FirmwareOptions.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace led::cli {

namespace {

constexpr std::string_view kOptionPrefix = "--";
constexpr char kShortOptionPrefix = '-';

std::string dashed(std::string_view name) { return std::string(kOptionPrefix) + std::string(name); }

bool isGiven(const CommandLineOptions& options, const Option& option)
{
    if (option.value) return (options.*option.value).has_value();
    if (option.flag) return options.*option.flag;
    return false;
}

// The row an argument names, and the value written into it after "=".
struct NamedOption {
    const Option* option = nullptr;
    std::optional<std::string_view> attachedValue;
};

NamedOption nameOf(std::string_view argument)
{
    if (argument.size() == 2 && argument[0] == kShortOptionPrefix && argument[1] != kShortOptionPrefix) {
        if (const Option* option = findShortOption(argument[1])) return {option, std::nullopt};
    }
    if (!argument.starts_with(kOptionPrefix) || argument.size() == kOptionPrefix.size()) {
        throw UsageError("unexpected argument '" + std::string(argument) + "'");
    }
    const std::string_view body = argument.substr(kOptionPrefix.size());
    const std::size_t equals = body.find('=');
    const Option* option = findOption(body.substr(0, equals));
    if (!option) throw UsageError("unknown option '" + std::string(argument) + "'");
    if (equals == std::string_view::npos) return {option, std::nullopt};
    return {option, body.substr(equals + 1)};
}

// Without one the pattern would be cells the user never gave.
void requireOnePatternSource(const CommandLineOptions& options)
{
    const Option* firstSource = nullptr;
    const Option* givenSource = nullptr;
    for (const Option& option : optionTable()) {
        if (option.use != OptionUse::PatternSource) continue;
        if (!firstSource) firstSource = &option;
        if (!isGiven(options, option)) continue;
        if (givenSource) {
            throw UsageError(dashed(givenSource->name) + " cannot be combined with " + dashed(option.name));
        }
        givenSource = &option;
    }
    if (!givenSource && firstSource) throw UsageError("missing option " + dashed(firstSource->name));
    // It says how to draw the preview or order the display program's columns;
    // alone it would do nothing.
    if (options.anticlockwise && !options.previewPath && !choosesDisplayProgram(options)) {
        throw UsageError("--anticlockwise needs --preview or --target display");
    }
}

// The --sync row that starts each pass on the sensor's pulse.
const PassStartChoice& indexPulseRow()
{
    for (const PassStartChoice& row : passStarts()) {
        if (row.start == PassStart::IndexPulse) return row;
    }
    return passStarts()[0]; // not reached: the table has the row
}

// Any output of the display program is enough (its source, its .hex or the
// board), as its .hex is not built from its source. It always ends the last column after its own time, and
// only it, in the measured mode, has a sensor angle: either setting
// elsewhere would be ignored.
void requireDisplaySettings(const CommandLineOptions& options)
{
    if (!choosesDisplayProgram(options)) {
        if (options.sensorAngle) throw UsageError("--sensor-angle needs --target display");
        return;
    }
    if (!options.firmwarePath && !options.hexPath && !options.flashProgrammer) {
        throw UsageError("--target display needs --firmware, --hex or --flash");
    }
    if (options.closeLastColumn) throw UsageError("--close-last-column cannot be combined with --target display");
    // Only the measured mode starts the picture at a pulse. A --sync not in
    // the table is left to its own message.
    const PassStartChoice* start = options.sync ? findPassStart(*options.sync) : &passStarts()[0];
    if (options.sensorAngle && start && start->start != PassStart::IndexPulse) {
        throw UsageError("--sensor-angle needs --sync " + std::string(indexPulseRow().name));
    }
}

// A firmware setting's source is --firmware, or with --target display
// any output of the display program.
bool isSourceGiven(const CommandLineOptions& options, const Option& source)
{
    const bool displayOutput = source.value == &CommandLineOptions::firmwarePath && choosesDisplayProgram(options);
    return isGiven(options, source) || (displayOutput && (options.hexPath || options.flashProgrammer));
}

// A setting without its source would be silently ignored.
void requireSourcesOfSettings(const CommandLineOptions& options)
{
    for (const Option& option : optionTable()) {
        const bool isSetting = option.use == OptionUse::PatternSetting || option.use == OptionUse::OutputSetting;
        if (!isSetting || !isGiven(options, option)) continue;
        const Option* source = findOption(option.source);
        if (source && !isSourceGiven(options, *source)) {
            throw UsageError(dashed(option.name) + " needs " + dashed(option.source));
        }
    }
}

// A board sets the chip and its clock; a bare chip's are named instead.
void refuseBoardWithBareChip(const CommandLineOptions& options)
{
    if (!options.board) return;
    if (options.chip) throw UsageError("--board cannot be combined with --mcu");
    if (options.clockHz) throw UsageError("--board cannot be combined with --f-cpu");
}

// --flash with neither a .hex nor a drawing would say only that --speed is missing.
void requireSomethingToFlash(const CommandLineOptions& options)
{
    if (!options.flashProgrammer) return;
    const auto required = optionTable();
    const bool drawing = std::any_of(required.begin(), required.end(), [&](const Option& option) {
        return option.use == OptionUse::Required && isGiven(options, option);
    });
    if (!drawing) throw UsageError("--flash needs FILE.hex, or a drawing to make the program from (--speed, --radius...)");
}

// Without them the command would run on texts and cells the user never gave.
void requireGenerateOptions(const CommandLineOptions& options)
{
    requireSomethingToFlash(options);
    refuseBoardWithBareChip(options);
    for (const Option& option : optionTable()) {
        if (option.use == OptionUse::Required && !isGiven(options, option)) {
            throw UsageError("missing option " + dashed(option.name));
        }
    }
    requireOnePatternSource(options);
    requireDisplaySettings(options);
    requireSourcesOfSettings(options);
}

// Printing the pattern runs no command, so the command's options would be
// silently ignored.
void requirePrintOptions(const Option& printOption, const CommandLineOptions& options)
{
    for (const Option& option : optionTable()) {
        const bool ofTheCommand = option.use == OptionUse::Required || option.use == OptionUse::Optional ||
                                  option.use == OptionUse::OutputSetting;
        if (ofTheCommand && isGiven(options, option)) {
            throw UsageError(dashed(printOption.name) + " cannot be combined with " + dashed(option.name));
        }
    }
    requireOnePatternSource(options);
    requireSourcesOfSettings(options);
}

// The options an existing .hex is flashed with.
constexpr std::string_view kFlashFileOptions[] = {"flash", "port", "board", "mcu"};

// FILE.hex, the one argument that is no option, is written into the board
// with --flash: only where to (the port) and what chip it is for go with it.
void requireFlashFileOptions(const std::vector<std::string>& files, const CommandLineOptions& options)
{
    if (!options.flashProgrammer || files.size() > 1) {
        throw UsageError("unexpected argument '" + files[options.flashProgrammer ? 1 : 0] + "'");
    }
    for (const Option& option : optionTable()) {
        const bool allowed = std::find(std::begin(kFlashFileOptions), std::end(kFlashFileOptions), option.name) !=
                             std::end(kFlashFileOptions);
        if (!allowed && isGiven(options, option)) {
            throw UsageError("--flash FILE.hex cannot be combined with " + dashed(option.name));
        }
    }
    refuseBoardWithBareChip(options);
}

void refuseOtherOptionsWith(const Option& modeOption, const CommandLineOptions& options)
{
    for (const Option& option : optionTable()) {
        if (&option != &modeOption && isGiven(options, option)) {
            throw UsageError(dashed(modeOption.name) + " cannot be combined with " + dashed(option.name));
        }
    }
}

} // namespace

CommandLineOptions parseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLineOptions options;
    const Option* modeOption = nullptr;
    const Option* printOption = nullptr;
    std::vector<std::string> files; // the arguments that are no option
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (!arguments[i].starts_with(kShortOptionPrefix)) {
            files.push_back(arguments[i]);
            continue;
        }
        const auto [option, attachedValue] = nameOf(arguments[i]);
        if (!option->takesValue() && attachedValue) {
            throw UsageError("option " + dashed(option->name) + " takes no value");
        }
        if (option->use == OptionUse::Mode && !option->takesValue()) {
            options.mode = option->mode; // --help and --version: whatever follows is not looked at
            return options;
        }
        if (isGiven(options, *option)) throw UsageError("option " + dashed(option->name) + " given twice");
        if (option->use == OptionUse::Mode) modeOption = option;
        if (option->use == OptionUse::PatternPrint) printOption = option;
        if (option->flag) {
            options.*option->flag = true;
        } else if (attachedValue) {
            options.*option->value = std::string(*attachedValue);
        } else if (i + 1 < arguments.size()) {
            options.*option->value = arguments[++i]; // taken as it is, even when it starts with "-", like a negative speed
        } else {
            throw UsageError("option " + dashed(option->name) + " needs a value");
        }
    }
    if (!files.empty()) {
        if (modeOption || printOption) throw UsageError("unexpected argument '" + files.front() + "'");
        requireFlashFileOptions(files, options);
        options.mode = Mode::FlashFile;
        options.flashFile = files.front();
    } else if (modeOption) {
        refuseOtherOptionsWith(*modeOption, options);
        options.mode = modeOption->mode;
    } else if (printOption) {
        requirePrintOptions(*printOption, options);
        options.mode = printOption->mode;
    } else {
        requireGenerateOptions(options);
    }
    return options;
}

} // namespace led::cli
