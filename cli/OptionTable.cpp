/*
 * Holds the command-line options as one table of rows and finds a row by its long or short name.
 * Value names and help texts that depend on the core's tables of targets, chips, boards, clocks
 * and pass starts are put together by small helpers while the table is built, once, at the first
 * call of options(). optionTable, findOption and findShortOption all read that one table, so what
 * they hand out refers to the same rows and stays valid while the program runs.
 */
#include "cli/OptionTable.h"

#include "cli/Alternatives.h"
#include "cli/ProgramTargets.h"
#include "core/firmware/Boards.h"
#include "core/firmware/FirmwareOptions.h"

#include <array>

namespace led::cli {

namespace {

using O = CommandLineOptions;

// "c|arduino": a table's command-line names as the value an option takes.
template <typename Rows>
std::string oneOf(const Rows& rows)
{
    // The bar goes in front of each name but the first, so an empty table gives an empty string.
    // As a valueName that would turn the option into a flag, since takesValue() looks at nothing
    // else.
    std::string text;
    for (const auto& row : rows) text += (text.empty() ? "" : "|") + std::string(row.name);
    return text;
}

// "c|arduino|display".
std::string oneOfTargets()
{
    std::string text;
    // The targets are plain strings instead of rows with a name, so oneOf does not fit them.
    for (const std::string& name : programTargetNames()) text += (text.empty() ? "" : "|") + name;
    return text;
}

// "ATmega8, ATmega88, ATmega168 or ATmega328P".
std::string chipList()
{
    // Goes into the help of --mcu; a chip added to chips() appears there without a change here.
    return alternatives(chips(), [](const ChipChoice& row) { return std::string(row.name); });
}

// "uno (default), nano, ... or pro-mini-3v3": the boards, not the bare chips,
// which --mcu names.
std::string boardList()
{
    return alternatives(arduinoBoards(), [](const BoardChoice& row) {
        // Compares addresses, not names: the mark goes to the row that defaultBoard() itself
        // refers to. The parameter must stay a reference, since a copy would have another address
        // and no board would be marked.
        return std::string(row.name) + (&row == &defaultBoard() ? " (default)" : "");
    });
}

// The order of the rows is the order of --help. Made on first use, from the
// core's tables.
const auto& options()
{
    // Each row fills Option's members in their order of declaration. An option with a value gives
    // a member pointer for value and nullptr for flag, as speed does; a flag such as invert does
    // the reverse; help, version and list-ports have neither and only select their mode. The last
    // entry, source, is another row's name without its dashes, so renaming "image" or "firmware"
    // means changing the rows that name it. The default shown for --f-cpu is the first row of
    // clocks(), so the order of that table matters.
    static const std::array kOptions = {
        Option{"speed", '\0', "RPM", OptionUse::Required, "rotation speed in revolutions per minute", &O::speedText,
               nullptr, Mode::Generate},
        Option{"radius", '\0', "MM", OptionUse::Required, "distance from the axis to the middle LED in millimetres",
               &O::radiusText, nullptr, Mode::Generate},
        Option{"pattern", '\0', "FILE", OptionUse::PatternSource,
               "the image as text art or a code file ('-' reads stdin)",
               &O::patternPath, nullptr, Mode::Generate},
        Option{"text", '\0', "TEXT", OptionUse::PatternSource, "the image as TEXT in the 5 x 7 dot font (UTF-8)", &O::text,
               nullptr, Mode::Generate},
        Option{"text-column", '\0', "N", OptionUse::PatternSetting, "start the text in column N, 1 to 40 (default 1)",
               &O::textColumn, nullptr, Mode::Generate, "text"},
        Option{"image", '\0', "FILE", OptionUse::PatternSource,
               "the image from a picture (PNG, JPEG, SVG...; see below)", &O::imagePath, nullptr,
               Mode::Generate},
        Option{"threshold", '\0', "N", OptionUse::PatternSetting,
               "with --image: lit below N % brightness (default 50)", &O::thresholdPercent, nullptr,
               Mode::Generate, "image"},
        Option{"invert", '\0', "", OptionUse::PatternSetting, "with --image: light parts lit instead of dark ones",
               nullptr, &O::invert, Mode::Generate, "image"},
        Option{"fit", '\0', "SIDE", OptionUse::PatternSetting,
               "with --image: height (default) or width, the side to fill", &O::fit, nullptr,
               Mode::Generate, "image"},
        Option{"keep-margins", '\0', "", OptionUse::PatternSetting,
               "with --image: scale all of the picture, not only its ink", nullptr, &O::keepMargins,
               Mode::Generate, "image"},
        Option{"output", '\0', "FILE", OptionUse::Optional, "write the code to FILE instead of input.txt here",
               &O::outputPath, nullptr, Mode::Generate},
        Option{"preview", '\0', "FILE.svg", OptionUse::Optional, "also draw the display as it will be seen (see below)",
               &O::previewPath, nullptr, Mode::Generate},
        Option{"anticlockwise", '\0', "", OptionUse::Optional,
               "the bar turns anticlockwise (the preview, the display program)", nullptr, &O::anticlockwise,
               Mode::Generate},
        Option{"firmware", '\0', "FILE", OptionUse::Optional,
               "also write the code as a complete program for the chip (see below)", &O::firmwarePath, nullptr,
               Mode::Generate},
        Option{"target", '\0', oneOfTargets(), OptionUse::OutputSetting,
               "with --firmware: a C program for avr-gcc (default), an Arduino sketch or the display program",
               &O::firmwareTarget, nullptr, Mode::Generate, "firmware"},
        Option{"board", '\0', "NAME", OptionUse::OutputSetting,
               "with --firmware or --flash: " + boardList() + ", its chip and clock (see below)", &O::board, nullptr,
               Mode::Generate, "firmware"},
        Option{"mcu", '\0', "CHIP", OptionUse::OutputSetting,
               "with --firmware or --flash: a bare chip instead of a board, " + chipList(), &O::chip, nullptr,
               Mode::Generate, "firmware"},
        Option{"f-cpu", '\0', "HZ", OptionUse::OutputSetting,
               "with --firmware: the bare chip's clock in Hz (default " + std::to_string(clocks()[0].hz) +
                   "; see below)",
               &O::clockHz, nullptr,
               Mode::Generate, "firmware"},
        Option{"sync", '\0', oneOf(passStarts()), OptionUse::OutputSetting,
               "with --firmware: passes one after another (none, default) or each on a pulse at INT0", &O::sync,
               nullptr, Mode::Generate, "firmware"},
        Option{"sensor-angle", '\0', "DEGREES", OptionUse::OutputSetting,
               "with --target display --sync int0: the picture starts DEGREES after the pulse", &O::sensorAngle,
               nullptr, Mode::Generate, "firmware"},
        Option{"close-last-column", '\0', "", OptionUse::OutputSetting,
               "with --firmware: " + lastColumnText(LastColumn::Closed, Language::English),
               nullptr, &O::closeLastColumn, Mode::Generate, "firmware"},
        Option{"hex", '\0', "FILE", OptionUse::OutputSetting,
               "with --firmware: also build the program into FILE (Intel HEX) with avr-gcc (display: alone, no "
               "avr-gcc)",
               &O::hexPath, nullptr, Mode::Generate, "firmware"},
        Option{"flash", '\0', "PROGRAMMER", OptionUse::OutputSetting,
               "with --firmware, or with FILE.hex alone: write the .hex into the board with avrdude (see below)",
               &O::flashProgrammer, nullptr, Mode::Generate, "firmware"},
        Option{"port", '\0', "PATH", OptionUse::OutputSetting,
               "with --flash arduino or arduino-old: the board's serial port", &O::port, nullptr, Mode::Generate,
               "flash"},
        Option{"separator", '\0', "C", OptionUse::Optional,
               "decimal separator of the numbers (default: the locale's, or '.')", &O::separator, nullptr,
               Mode::Generate},
        Option{"print-pattern", '\0', "", OptionUse::PatternPrint,
               "print the pattern as text art instead of writing code", nullptr, &O::printPattern, Mode::PrintPattern},
        Option{"dump", '\0', "CODEFILE", OptionUse::Mode, "print the pattern of a code file this program wrote",
               &O::dumpPath, nullptr, Mode::Dump},
        Option{"list-ports", '\0', "", OptionUse::Mode, "list the serial ports a board may be on and exit",
               nullptr, nullptr, Mode::ListPorts},
        Option{"help", 'h', "", OptionUse::Mode, "show this help and exit", nullptr, nullptr, Mode::Help},
        Option{"version", '\0', "", OptionUse::Mode, "show the version and exit", nullptr, nullptr, Mode::Version},
    };
    return kOptions;
}

} // namespace

// The array converts to a span without a copy; as it is static, the span does not dangle.
std::span<const Option> optionTable() { return options(); }

// Expects the name without its dashes and in full: "text" finds --text and not --text-column,
// while "tex" or an empty name finds nothing. The first match wins, so a second row with the same
// name would never be found.
const Option* findOption(std::string_view name)
{
    for (const Option& option : options()) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

const Option* findShortOption(char shortName)
{
    for (const Option& option : options()) {
        // Rows without a short name hold '\0'. Without the first test a search for '\0' would
        // return the first of them, speed; as it stands, 'h' finds help and any other character
        // gives nullptr.
        if (shortName != '\0' && option.shortName == shortName) return &option;
    }
    return nullptr;
}

} // namespace led::cli
