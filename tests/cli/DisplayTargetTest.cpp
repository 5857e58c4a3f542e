// --target display: the display program's .hex and source as the core makes
// them for the same drawing and settings, the usage errors of its options,
// and what the chip cannot draw refused with the catalogue's sentence.

#include "ScratchFolder.h"
#include "TextArt.h"

#include "cli/CommandLineProgram.h"
#include "core/display/DiscSvg.h"
#include "core/firmware/DisplayProgramModel.h"
#include "core/firmware/DisplayProgram.h"
#include "core/firmware/DisplayTable.h"
#include "core/pattern/PatternText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using led::DisplayMode;
using led::DisplaySettings;
using led::Rotation;
using led::cli::kExitFailure;
using led::cli::kExitSuccess;
using led::cli::kExitUsage;

namespace fs = std::filesystem;

namespace {

// Four columns, not symmetric, so that reversed columns show.
const std::string kArt = artRows("##.#", 0, 3);

led::LedPattern patternOf(const std::string& art) { return led::parsePatternText(art, "art.txt"); }

DisplaySettings settingsFor(const char* chip, std::uint32_t clockHz, DisplayMode mode, double rpm, double radius,
                            double sensorAngle = 0, Rotation rotation = Rotation::Clockwise)
{
    return {led::findChip(chip), clockHz, mode, rpm, radius, sensorAngle, rotation};
}

class DisplayTarget : public ScratchFolder {
protected:
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;

    int run(const std::vector<std::string>& arguments)
    {
        return led::cli::runCommandLine(arguments, led::DecimalSeparator::dot(), {in, out, err});
    }

    // The command's own arguments for art.txt, then options.
    int runWith(const std::string& speed, const std::string& radius, const std::vector<std::string>& options)
    {
        std::vector<std::string> arguments = {"--speed", speed, "--radius", radius, "--pattern", "art.txt",
                                              "--target", "display"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return run(arguments);
    }

    void SetUp() override
    {
        ScratchFolder::SetUp();
        writeFile("art.txt", kArt);
    }
};

struct HexCase {
    std::string name;
    std::string speed;
    std::string radius;
    std::vector<std::string> options; // besides --target display --hex d.hex
    DisplaySettings settings;
};

class SameHexAsTheCore : public DisplayTarget, public ::testing::WithParamInterface<HexCase> {};

// The .hex is written with no --firmware, beside the code file, which stays
// the command's.
TEST_P(SameHexAsTheCore, ForTheSameDrawingAndSettings)
{
    std::vector<std::string> options = {"--hex", "d.hex"};
    options.insert(options.end(), GetParam().options.begin(), GetParam().options.end());
    ASSERT_EQ(runWith(GetParam().speed, GetParam().radius, options), kExitSuccess) << err.str();
    EXPECT_EQ(readFile("d.hex"), led::displayHex(patternOf(kArt), GetParam().settings));
    EXPECT_TRUE(fs::exists("input.txt"));
    EXPECT_FALSE(out.str().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SameHexAsTheCore,
    ::testing::Values(
        HexCase{"MeasuredOnTheDefaultChip", "1500", "50", {"--sync", "int0"},
                settingsFor("ATmega328P", 16'000'000, DisplayMode::Measured, 1500, 50)},
        HexCase{"TypedSpeedWithoutSync", "1200", "40", {},
                settingsFor("ATmega328P", 16'000'000, DisplayMode::TypedSpeed, 1200, 40)},
        HexCase{"TypedSpeedNamed", "1200", "40", {"--sync", "none"},
                settingsFor("ATmega328P", 16'000'000, DisplayMode::TypedSpeed, 1200, 40)},
        HexCase{"SensorAngle", "1500", "50", {"--sync", "int0", "--sensor-angle", "90.5"},
                settingsFor("ATmega328P", 16'000'000, DisplayMode::Measured, 1500, 50, 90.5)},
        HexCase{"SensorAngleWithTheSeparator", "1500", "50,5",
                {"--sync", "int0", "--separator", ",", "--sensor-angle", "12,5"},
                settingsFor("ATmega328P", 16'000'000, DisplayMode::Measured, 1500, 50.5, 12.5)},
        HexCase{"Anticlockwise", "1500", "50", {"--sync", "int0", "--anticlockwise"},
                settingsFor("ATmega328P", 16'000'000, DisplayMode::Measured, 1500, 50, 0, Rotation::Anticlockwise)},
        HexCase{"AnotherChipAndClock", "1500", "50",
                {"--sync", "int0", "--mcu", "atmega328p", "--f-cpu", "20000000", "--sensor-angle", "45"},
                settingsFor("ATmega328P", 20'000'000, DisplayMode::Measured, 1500, 50, 45)},
        HexCase{"TypedOnAThirdChip", "900", "60", {"--mcu", "ATmega168", "--f-cpu", "8000000", "--anticlockwise"},
                settingsFor("ATmega168", 8'000'000, DisplayMode::TypedSpeed, 900, 60, 0, Rotation::Anticlockwise)}),
    [](const auto& info) { return info.param.name; });

struct ExportCase {
    std::string name;
    std::string path;       // --firmware
    std::string sourceName; // what the export's build commands call it
};

class ExportedSource : public DisplayTarget, public ::testing::WithParamInterface<ExportCase> {};

// The head comment's build commands name the file; a name a shell or the
// comment would misread is replaced.
TEST_P(ExportedSource, IsTheCoresExportNamedAfterItsFile)
{
    fs::create_directory("out");
    ASSERT_EQ(runWith("1500", "50", {"--sync", "int0", "--sensor-angle", "30", "--firmware", GetParam().path}),
              kExitSuccess)
        << err.str();
    const DisplaySettings settings = settingsFor("ATmega328P", 16'000'000, DisplayMode::Measured, 1500, 50, 30);
    EXPECT_EQ(readFile(GetParam().path), led::displayProgramExport(patternOf(kArt), settings, GetParam().sourceName));
    EXPECT_FALSE(fs::exists("d.hex"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportedSource,
                         ::testing::Values(ExportCase{"PlainName", "out/spinner.c", "spinner.c"},
                                           ExportCase{"NotACFile", "spinner.txt", "display.c"},
                                           ExportCase{"ASpaceInTheName", "my spinner.c", "display.c"},
                                           ExportCase{"CommentEndInTheName", "a*b.c", "display.c"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DisplayTarget, WritesTheSourceAndTheHexTogether)
{
    ASSERT_EQ(runWith("1500", "50", {"--sync", "int0", "--firmware", "d.c", "--hex", "d.hex"}), kExitSuccess)
        << err.str();
    const DisplaySettings settings = settingsFor("ATmega328P", 16'000'000, DisplayMode::Measured, 1500, 50);
    EXPECT_EQ(readFile("d.c"), led::displayProgramExport(patternOf(kArt), settings, "d.c"));
    EXPECT_EQ(readFile("d.hex"), led::displayHex(patternOf(kArt), settings));
}

// A chip and radius that show the typed speed but not 6000 rpm: the .hex is
// written, and the run says how fast the program shows, with or without a
// preview.
TEST_F(DisplayTarget, WarnsOfTheFastestSpeedItShows)
{
    const std::string warning = "warning: At this radius and clock the display program shows turns up to 3822 rpm, "
                                "below 6000 rpm: a column must last at least 20 us. Faster turns stay dark; a smaller "
                                "radius or a faster clock shows them.\n";
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "with a preview" : "without a preview");
        err.str("");
        std::vector<std::string> options = {"--sync", "int0", "--mcu", "ATmega328P", "--hex", "d.hex"};
        if (preview) options.insert(options.end(), {"--preview", "d.svg"});
        ASSERT_EQ(runWith("3000", "400", options), kExitSuccess) << err.str();
        EXPECT_EQ(err.str(), warning);
        EXPECT_TRUE(fs::exists("d.hex"));
    }
}

// The preview of a display program run is that program's picture (at the
// seed's geometry, from the sensor angle), not the code file's.
TEST_F(DisplayTarget, PreviewsTheDisplayProgramsPicture)
{
    ASSERT_EQ(runWith("1500", "50", {"--sync", "int0", "--sensor-angle", "90", "--hex", "d.hex", "--preview", "d.svg"}),
              kExitSuccess)
        << err.str();
    const DisplaySettings settings = settingsFor("ATmega8", 16'000'000, DisplayMode::Measured, 1500, 50, 90);
    const std::string expected = led::discSvg(led::modelDisplayProgram(patternOf(kArt), settings));
    EXPECT_EQ(readFile("d.svg"), expected);
}

struct UsageCase {
    std::string name;
    std::vector<std::string> options; // after --speed 1500 --radius 50 --pattern art.txt
    std::string error;
};

class DisplayUsage : public DisplayTarget, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(DisplayUsage, ExitsWithTwoBeforeAnythingIsWritten)
{
    std::vector<std::string> arguments = {"--speed", "1500", "--radius", "50", "--pattern", "art.txt"};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    EXPECT_EQ(run(arguments), kExitUsage);
    EXPECT_EQ(err.str(), "ledcodegen-cli: " + GetParam().error + "\nTry 'ledcodegen-cli --help' for more information.\n");
    EXPECT_EQ(out.str(), "");
    for (const char* file : {"input.txt", "d.hex", "d.c"}) EXPECT_FALSE(fs::exists(file)) << file;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayUsage,
    ::testing::Values(
        UsageCase{"CloseLastColumn", {"--target", "display", "--hex", "d.hex", "--close-last-column"},
                  "--close-last-column cannot be combined with --target display"},
        UsageCase{"SensorAngleWithoutDisplay", {"--firmware", "d.c", "--hex", "d.hex", "--sensor-angle", "10"},
                  "--sensor-angle needs --target display"},
        UsageCase{"AngleThatIsNoNumber", {"--target", "display", "--hex", "d.hex", "--sync", "int0", "--sensor-angle", "ninety"},
                  "--sensor-angle needs a number of degrees, not 'ninety'"},
        UsageCase{"AngleWithAnotherSeparator", {"--target", "display", "--hex", "d.hex", "--sync", "int0", "--sensor-angle", "12,5"},
                  "--sensor-angle needs a number of degrees, not '12,5'"},
        UsageCase{"EmptyAngle", {"--target", "display", "--hex", "d.hex", "--sync", "int0", "--sensor-angle="},
                  "--sensor-angle needs a number of degrees, not ''"},
        UsageCase{"SensorAngleInTheTypedMode", {"--target", "display", "--hex", "d.hex", "--sensor-angle", "10"},
                  "--sensor-angle needs --sync int0"},
        UsageCase{"NoOutput", {"--target", "display", "--sync", "int0"}, "--target display needs --firmware, --hex or --flash"},
        UsageCase{"UnknownChip", {"--target", "display", "--hex", "d.hex", "--mcu", "attiny85"},
                  "--mcu needs ATmega8, ATmega88, ATmega168 or ATmega328P, not 'attiny85'"},
        UsageCase{"HexOverTheCodeFile", {"--target", "display", "--hex", "input.txt"},
                  "the code file 'input.txt' and --hex 'input.txt' are the same file"}),
    [](const auto& info) { return info.param.name; });

struct RefusalCase {
    std::string name;
    std::string art;
    std::string speed;
    std::string radius;
    std::vector<std::string> options; // besides --target display --firmware d.c --hex d.hex
    std::string sentence;
};

class Refusal : public DisplayTarget, public ::testing::WithParamInterface<RefusalCase> {};

// The sentence names the limit; neither the program files nor the code
// file are written.
TEST_P(Refusal, SaysTheLimitAndWritesNothing)
{
    writeFile("art.txt", GetParam().art);
    std::vector<std::string> options = {"--firmware", "d.c", "--hex", "d.hex"};
    options.insert(options.end(), GetParam().options.begin(), GetParam().options.end());
    EXPECT_EQ(runWith(GetParam().speed, GetParam().radius, options), kExitFailure);
    EXPECT_EQ(err.str(), GetParam().sentence + "\n");
    EXPECT_EQ(out.str(), "");
    for (const char* file : {"input.txt", "d.hex", "d.c"}) EXPECT_FALSE(fs::exists(file)) << file;
}

// At radius 5 a column takes 3.2 / (5 × 6.28) of a turn, 36.7 degrees; at
// radius 50, 3.67 degrees.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refusal,
    ::testing::Values(
        RefusalCase{"WiderThanATurn", artRows(std::string(19, '.') + "#", 3, 3), "1500", "5", {"--sync", "int0"},
                    "The drawing's 20 columns take 733.8 degrees, more than one turn (360): enlarge the radius or "
                    "narrow the drawing."},
        RefusalCase{"SensorAnglePlusTheDrawingPastATurn", kArt, "1500", "50", {"--sync", "int0", "--sensor-angle", "350"},
                    "The sensor angle 350.0 degrees plus the drawing's 14.7 degrees pass 360: the picture would run "
                    "into the next turn."},
        RefusalCase{"NegativeSensorAngle", kArt, "1500", "50", {"--sync", "int0", "--sensor-angle", "-10"},
                    "The sensor angle -10.0 degrees must lie from 0 up to 360 degrees."},
        RefusalCase{"TypedSpeedTooSlow", kArt, "100", "50", {"--sync", "none"},
                    "The typed speed 100.0 rpm must lie within 240 ... 7200 rpm."},
        RefusalCase{"NoRadius", kArt, "1500", "-50", {"--sync", "int0"},
                    "The radius must be a positive number of millimetres."},
        RefusalCase{"ColumnTooShortForTheClock", kArt, "6000", "200", {"--sync", "int0", "--f-cpu", "8000000"},
                    "At 6000 rpm a column lasts 25.5 us, shorter than the 40.0 us (320 cycles at 8 MHz) the "
                    "program's interrupts need: at this radius and clock it shows up to 3822 rpm; lower the speed or "
                    "the radius, or raise the clock."}),
    [](const auto& info) { return info.param.name; });

struct WarningCase {
    std::string name;
    std::vector<std::string> options; // after --speed 600 --radius 50 --pattern top.txt
    std::string warnings;
};

class RunWarnings : public DisplayTarget, public ::testing::WithParamInterface<WarningCase> {};

// The warnings are about what the run was asked for. A display run's are its
// program's, which ends every column after its own time; the code file, which
// every run writes, is judged only when it was asked for by name, and its
// warnings then name it. At 600 rpm all three flicker; the one lit cell
// (column 1, top row) leaves the code file's last column lit through the
// closing block.
TEST_P(RunWarnings, AreAboutWhatWasAskedFor)
{
    writeFile("top.txt", artRows("#", 0, 0));
    std::vector<std::string> arguments = {"--speed", "600", "--radius", "50", "--pattern", "top.txt"};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    ASSERT_EQ(run(arguments), kExitSuccess) << err.str();
    EXPECT_EQ(err.str(), GetParam().warnings);
}

const std::string kFlicker = "Only 10 turns a second, fewer than 20: the image flickers.";
const std::string kSmear = "The last column, column 1, has no closing of its own: its LEDs stay lit through the "
                           "closing block's 1421 us, so it smears along the disc.";

INSTANTIATE_TEST_SUITE_P(
    Cases, RunWarnings,
    ::testing::Values(
        WarningCase{"DisplayProgramAlone", {"--target", "display", "--hex", "d.hex"}, "warning: " + kFlicker + "\n"},
        WarningCase{"DisplayProgramWithItsPreview", {"--target", "display", "--hex", "d.hex", "--preview", "d.svg"},
                    "warning: " + kFlicker + "\n"},
        WarningCase{"DisplayProgramAndTheCodeFileByName",
                    {"--target", "display", "--hex", "d.hex", "--output", "code.txt"},
                    "warning: " + kFlicker + "\nwarning: code.txt: " + kFlicker + "\nwarning: code.txt: " + kSmear +
                        "\n"},
        WarningCase{"LineProgram", {"--firmware", "main.c"}, "warning: " + kFlicker + "\nwarning: " + kSmear + "\n"}),
    [](const auto& info) { return info.param.name; });

// A speed that is no number fails as the command fails on it, before the
// display program is judged.
TEST_F(DisplayTarget, ASpeedThatIsNoNumberIsTheCommandsError)
{
    EXPECT_EQ(runWith("fast", "50", {"--hex", "d.hex"}), kExitFailure);
    EXPECT_EQ(err.str(), "'fast' is not a valid floating point value.\n");
    EXPECT_FALSE(fs::exists("d.hex"));
    EXPECT_FALSE(fs::exists("input.txt"));
}

} // namespace
