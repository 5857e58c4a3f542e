/*
 * Turns the options of a display run into chip settings, then into the program's .hex and source,
 * held in memory for the caller to save or flash. The work has two steps: displaySettings fills in
 * what does not depend on speed or radius, and makeDisplayFiles adds those two to its own copy
 * before building. The caller's settings therefore never receive the typed speed and radius.
 */
#include "cli/DisplayFiles.h"

#include "cli/OptionValues.h"
#include "core/Errors.h"
#include "core/firmware/DisplayProgram.h"
#include "core/numbers/NumberText.h"

#include <algorithm>
#include <filesystem>

namespace led::cli {

namespace {

// The name the exported source calls itself by when the --firmware file's
// cannot serve.
constexpr std::string_view kDefaultSourceName = "display.c";
constexpr std::string_view kSourceSuffix = ".c";

double numberOf(const std::string& text, const DecimalSeparator& separator)
{
    return static_cast<double>(parseNumber(text, separator));
}

// The export's head comment names its file in the build commands; a name
// that a shell or the comment itself would read otherwise is left out.
std::string sourceNameOf(const std::string& firmwarePath)
{
    // Only the last path component counts: "out/my disc.c" gives "my disc.c", whose space makes it
    // fall back to display.c.
    const std::string name = std::filesystem::path(firmwarePath).filename().string();
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
    // A bare ".c" fails the size test, and a leading '-' would make a build command read the name
    // as an option.
    const bool source = name.size() > kSourceSuffix.size() && name.ends_with(kSourceSuffix) && name[0] != '-';
    return plain && source ? name : std::string(kDefaultSourceName);
}

} // namespace

DisplaySettings displaySettings(const CommandLineOptions& options, const DecimalSeparator& separator)
{
    const FirmwareOptions firmware = firmwareOptions(options);
    DisplaySettings settings;
    settings.chip = firmware.chip;
    settings.clockHz = firmware.clockHz;
    settings.mode = firmware.start == PassStart::IndexPulse ? DisplayMode::Measured : DisplayMode::TypedSpeed;
    settings.rotation = options.anticlockwise ? Rotation::Anticlockwise : Rotation::Clockwise;
    if (options.sensorAngle) {
        try {
            // The angle is an option's value, so a bad number becomes a usage error here, while
            // makeDisplayFiles lets the same error through for speed and radius.
            settings.sensorAngleDegrees = numberOf(*options.sensorAngle, separator);
        } catch (const EConvertError&) {
            throw UsageError("--sensor-angle needs a number of degrees, not '" + shortened(*options.sensorAngle) + "'");
        }
    }
    return settings;
}

FirmwareFiles makeDisplayFiles(const CommandLineOptions& options, DisplaySettings settings, const LedPattern& pattern,
                               const DecimalSeparator& separator)
{
    settings.typedRpm = numberOf(*options.speedText, separator);
    settings.radiusMm = numberOf(*options.radiusText, separator);
    FirmwareFiles files;
    // Needed for --flash without --hex too, since generate() dereferences hex when it flashes the
    // board.
    if (options.hexPath || options.flashProgrammer) files.hex = displayHex(pattern, settings);
    if (options.firmwarePath) {
        files.program = displayProgramExport(pattern, settings, sourceNameOf(*options.firmwarePath));
    }
    return files;
}

} // namespace led::cli
