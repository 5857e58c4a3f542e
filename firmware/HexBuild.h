#pragma once
// The firmware program built into a .hex with the free AVR toolchain:
// avr-gcc -mmcu=... -DF_CPU=... -Os, then avr-objcopy -O ihex. The sketch is
// built against Debian's Arduino core (arduino-core-avr), as the Arduino
// build does. Each tool runs with an argument vector and no shell, in a
// fresh temporary folder that is removed afterwards.
//
// Running programs is no business of the platform-free core, so this lives
// beside it; the window and the command line both link it. A build blocks
// until the tools end: the window runs it off its user-interface thread.

#include "core/sentences/Language.h"
#include "core/firmware/FirmwareOptions.h"

#include <filesystem>
#include <string>

namespace led {

enum class HexBuildOutcome {
    Built,
    ToolchainMissing,   // avr-gcc or avr-objcopy is not installed
    ArduinoCoreMissing, // a sketch, and no Arduino core where Debian puts it
    Failed,             // a tool failed; messages holds what it said
};

struct HexBuild {
    HexBuildOutcome outcome = HexBuildOutcome::Failed;
    std::string hex;      // Built: the Intel HEX text
    std::string messages; // the tools' own output (warnings, or the errors of a failed build)
};

// Debian's Arduino core for AVR boards.
inline constexpr const char* kArduinoCoreFolder = "/usr/share/arduino/hardware/arduino/avr";

// Builds programText for options' target, chip and clock.
HexBuild buildHex(const std::string& programText, const FirmwareOptions& options);

// The same in folder, which must exist; leaves the program, firmware.elf and
// firmware.hex there (for tests that run the .elf on a simulator).
HexBuild buildHexIn(const std::filesystem::path& folder, const std::string& programText,
                    const FirmwareOptions& options);

// Why there is no .hex, naming the Debian packages to install
// (ToolchainMissing, ArduinoCoreMissing) or saying that the build failed
// (Failed); empty for Built. The English text continues "Cannot build
// FILE: ", the Russian one is a sentence of its own.
std::string hexBuildProblem(HexBuildOutcome outcome, Language language);

} // namespace led
