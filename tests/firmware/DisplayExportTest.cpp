// The display program's exported source, built by avr-gcc with the commands
// its head comment names, gives the same flash as the tool's own .hex
// (gaps as 0xFF): the export is the program the tool embeds, and its table.

#include "ScratchFolder.h"

#include "core/firmware/DisplayProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class DisplayExport : public ScratchFolder {};

TEST_F(DisplayExport, BuildsIntoTheToolsOwnImageOnEveryChip)
{
    led::LedPattern pattern;
    for (int column = 0; column < 12; ++column) pattern.setLit(led::cellAt(column, (column * 3) % led::kRowCount), true);
    for (const led::ChipChoice& chip : led::chips()) {
        SCOPED_TRACE(std::string(chip.name));
        led::DisplaySettings settings;
        settings.chip = &chip;
        settings.typedRpm = 1500;
        settings.radiusMm = 40;
        settings.sensorAngleDegrees = 45;
        settings.rotation = led::Rotation::Anticlockwise;
        writeFile("display.c", led::displayProgramExport(pattern, settings, "display.c"));
        for (const std::string& command : led::displayBuildCommands(chip, "display.c"))
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const auto built = led::flashImage(led::readIntelHex(readFile("display.hex")));
        const auto tools = led::flashImage(led::displayFlash(pattern, settings));
        EXPECT_EQ(built, tools);
    }
}

TEST_F(DisplayExport, NamesTheChipAndItsBuildCommands)
{
    led::LedPattern pattern;
    pattern.setLit(1, true);
    led::DisplaySettings settings;
    settings.chip = led::findChip("ATmega168");
    settings.typedRpm = 1500;
    settings.radiusMm = 50;
    const std::string text = led::displayProgramExport(pattern, settings, "disc.c");
    EXPECT_NE(text.find("ATmega168"), std::string::npos);
    EXPECT_NE(text.find("avr-gcc -mmcu=atmega168 -Os -Wl,--section-start=.displaytable=0x1780 -o disc.elf disc.c"),
              std::string::npos);
    EXPECT_NE(text.find("avr-objcopy -O ihex -R .eeprom disc.elf disc.hex"), std::string::npos);
    EXPECT_EQ(text.find("#include \"display_table.h\""), std::string::npos) << "the header is written in";
}

} // namespace
