/*
 * Joins a drawing's table to the display program in two forms. For flashing, the table becomes a
 * second segment beside the chip's prebuilt code, and displayHex writes both as Intel HEX. For
 * export, the same table bytes are written as a C macro ahead of the program's source, under a
 * head comment listing the build commands. Both forms take their bytes from displayTable, so they
 * carry the same table for the same input.
 */
#include "core/firmware/DisplayProgram.h"

#include "core/firmware/DisplayImages.h"
#include "firmware/display/display_table.h"

namespace led {

namespace {

constexpr std::string_view kHeaderInclude = "#include \"display_table.h\"\n";
constexpr std::size_t kTableBytesPerLine = 8;

// Cuts at the last dot, so "display.c" gives "display"; a name whose only dot comes first is kept
// whole.
std::string stem(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string hexByte(std::uint8_t byte)
{
    constexpr char kDigits[] = "0123456789abcdef";
    return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

// The table as the value of DISPLAY_TABLE_BYTES, which display.c puts into its array.
std::string tableDefinition(const DisplayTableBytes& table)
{
    std::string text = "#define DISPLAY_TABLE_BYTES \\\n";
    for (std::size_t i = 0; i < table.size(); i += kTableBytesPerLine) {
        text += "   ";
        // Runs a full eight bytes without checking the size again, so the table's length must be a
        // multiple of eight.
        for (std::size_t j = i; j < i + kTableBytesPerLine; ++j) text += " " + hexByte(table[j]) + ",";
        text += " /* " + std::to_string(i) + " */";
        // The last line gets no backslash, or the macro would run on into the text after it.
        text += i + kTableBytesPerLine < table.size() ? " \\\n" : "\n";
    }
    return text;
}

} // namespace

std::vector<HexSegment> displayFlash(const LedPattern& pattern, const DisplaySettings& settings)
{
    const DisplayTableBytes table = displayTable(pattern, settings);
    const DisplayImage* image = findDisplayImage(settings.chip->mmcu);
    return {
        HexSegment{0, {image->code.begin(), image->code.end()}},
        HexSegment{DISPLAY_TABLE_ADDRESS, {table.begin(), table.end()}},
    };
}

std::string displayHex(const LedPattern& pattern, const DisplaySettings& settings)
{
    return writeIntelHex(displayFlash(pattern, settings));
}

std::vector<std::string> displayBuildCommands(const ChipChoice& chip, const std::string& sourceName)
{
    const std::string name = stem(sourceName);
    return {
        "avr-gcc -mmcu=" + std::string(chip.mmcu) + " " + std::string(displayBuildFlags()) + " -o " + name + ".elf " +
            sourceName,
        "avr-objcopy -O ihex -R .eeprom " + name + ".elf " + name + ".hex",
    };
}

std::string displayProgramExport(const LedPattern& pattern, const DisplaySettings& settings,
                                 const std::string& sourceName)
{
    const DisplayTableBytes table = displayTable(pattern, settings);
    std::string text = "/* " + sourceName + ": the display program written by ledcodegen for the " +
                       std::string(settings.chip->name) + " at " + std::to_string(settings.clockHz) +
                       " Hz, with its table.\n * Build it with\n";
    for (const std::string& command : displayBuildCommands(*settings.chip, sourceName)) text += " *   " + command + "\n";
    text += " * The table's bytes follow display_table.h's layout. */\n\n";
    text += tableDefinition(table);
    text += "\n";
    std::string program(displayProgramSource());
    const std::size_t include = program.find(kHeaderInclude);
    // Puts the header's text where its include stood, so the exported file compiles without
    // display_table.h beside it.
    if (include != std::string::npos)
        program.replace(include, kHeaderInclude.size(), std::string(displayTableHeaderSource()));
    return text + program;
}

} // namespace led
