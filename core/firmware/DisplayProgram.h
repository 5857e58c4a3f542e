#pragma once
// The display program for one drawing: its .hex, made by putting the table
// into the chip's embedded image (no compiler needed), and its source with
// the table written in as C, for users who change the program and build it
// themselves with the command its head comment names.

#include "core/firmware/DisplayTable.h"
#include "core/firmware/IntelHex.h"

#include <string>
#include <vector>

namespace led {

// The code at address 0 and the table at its address. Throws DisplayRefused.
std::vector<HexSegment> displayFlash(const LedPattern& pattern, const DisplaySettings& settings);

// displayFlash as Intel HEX text.
std::string displayHex(const LedPattern& pattern, const DisplaySettings& settings);

// The commands that build the exported source into the same .hex: avr-gcc
// with the build's own flags, then avr-objcopy. sourceName and the .elf and
// .hex names beside it.
std::vector<std::string> displayBuildCommands(const ChipChoice& chip, const std::string& sourceName);

// One C file: a head comment with the build commands, the table's bytes,
// the shared header and the program. Throws DisplayRefused.
std::string displayProgramExport(const LedPattern& pattern, const DisplaySettings& settings,
                                 const std::string& sourceName = "display.c");

} // namespace led
