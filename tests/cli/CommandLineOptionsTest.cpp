#include "cli/CommandLineParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using led::cli::CommandLineOptions;
using led::cli::Mode;
using led::cli::parseCommandLine;
using led::cli::UsageError;

namespace {

using Arguments = std::vector<std::string>;

TEST(CommandLineOptions, TakesValuesAfterASpaceOrAnEqualsSign)
{
    const CommandLineOptions options = parseCommandLine(
        {"--speed", "-1500", "--radius= 50 ", "--pattern=-", "--output", "out/code.txt", "--preview=p.svg",
         "--separator", ","});
    EXPECT_EQ(options.mode, Mode::Generate);
    EXPECT_EQ(options.speedText, "-1500"); // a negative speed is a value, not an option
    EXPECT_EQ(options.radiusText, " 50 "); // texts stay as typed
    EXPECT_EQ(options.patternPath, "-");
    EXPECT_EQ(options.outputPath, "out/code.txt");
    EXPECT_EQ(options.previewPath, "p.svg");
    EXPECT_EQ(options.separator, ",");
    EXPECT_FALSE(options.dumpPath);
}

TEST(CommandLineOptions, LeavesOptionalOptionsUnset)
{
    const CommandLineOptions options = parseCommandLine({"--speed", "1", "--radius", "2", "--pattern", "p"});
    EXPECT_FALSE(options.outputPath);
    EXPECT_FALSE(options.previewPath);
    EXPECT_FALSE(options.separator);
    EXPECT_FALSE(options.anticlockwise);
}

TEST(CommandLineOptions, AnticlockwiseIsAFlagOfThePreview)
{
    EXPECT_TRUE(parseCommandLine({"--speed", "1", "--radius", "2", "--pattern", "p", "--anticlockwise", "--preview",
                                  "p.svg"})
                    .anticlockwise);
}

TEST(CommandLineOptions, TakesAPictureWithItsSettingsAsThePattern)
{
    const CommandLineOptions options =
        parseCommandLine({"--speed", "1", "--radius", "2", "--image", "logo.png", "--threshold=60", "--invert"});
    EXPECT_EQ(options.imagePath, "logo.png");
    EXPECT_EQ(options.thresholdPercent, "60");
    EXPECT_TRUE(options.invert);
    EXPECT_FALSE(options.patternPath);
    EXPECT_FALSE(parseCommandLine({"--speed", "1", "--radius", "2", "--image", "logo.png"}).invert);
}

TEST(CommandLineOptions, TakesHowToCropAndFitAPicture)
{
    const CommandLineOptions options =
        parseCommandLine({"--image", "logo.png", "--fit=width", "--keep-margins", "--print-pattern"});
    EXPECT_EQ(options.fit, "width");
    EXPECT_TRUE(options.keepMargins);
    const CommandLineOptions defaults = parseCommandLine({"--image", "logo.png", "--print-pattern"});
    EXPECT_FALSE(defaults.fit);
    EXPECT_FALSE(defaults.keepMargins);
}

TEST(CommandLineOptions, EmptyValueIsAValue)
{
    EXPECT_EQ(parseCommandLine({"--speed=", "--radius", "", "--pattern", "p"}).speedText, "");
}

TEST(CommandLineOptions, SelectsTheMode)
{
    EXPECT_EQ(parseCommandLine({"--dump", "input.txt"}).mode, Mode::Dump);
    EXPECT_EQ(parseCommandLine({"--dump", "input.txt"}).dumpPath, "input.txt");
    EXPECT_EQ(parseCommandLine({"--help"}).mode, Mode::Help);
    EXPECT_EQ(parseCommandLine({"-h"}).mode, Mode::Help);
    EXPECT_EQ(parseCommandLine({"--radius", "2", "-h", "--bogus"}).mode, Mode::Help);
    EXPECT_EQ(parseCommandLine({"--version"}).mode, Mode::Version);
    EXPECT_EQ(parseCommandLine({"--speed", "1", "--help", "--bogus"}).mode, Mode::Help);
    EXPECT_EQ(parseCommandLine({"--print-pattern", "--pattern", "p"}).mode, Mode::PrintPattern);
}

TEST(CommandLineOptions, TextIsASourceOfThePatternWithItsColumn)
{
    const CommandLineOptions generate =
        parseCommandLine({"--speed", "1", "--radius", "2", "--text", "-Ёж-", "--text-column=7"});
    EXPECT_EQ(generate.mode, Mode::Generate);
    EXPECT_EQ(generate.text, "-Ёж-");
    EXPECT_EQ(generate.textColumn, "7");
    EXPECT_FALSE(generate.patternPath);
    EXPECT_FALSE(generate.printPattern);

    const CommandLineOptions print = parseCommandLine({"--text", "A", "--print-pattern"});
    EXPECT_EQ(print.mode, Mode::PrintPattern);
    EXPECT_TRUE(print.printPattern);
    EXPECT_FALSE(print.textColumn);
}

// The display program's .hex needs no source, and the bar's direction
// orders its columns, so neither --firmware nor --preview is needed.
TEST(CommandLineOptions, TheDisplayProgramsHexStandsAlone)
{
    const CommandLineOptions options =
        parseCommandLine({"--speed", "1500", "--radius", "50", "--pattern", "p", "--target", "display", "--hex", "d.hex",
                          "--sync", "int0", "--sensor-angle", "90", "--anticlockwise", "--mcu", "ATmega168"});
    EXPECT_EQ(options.firmwareTarget, "display");
    EXPECT_EQ(options.hexPath, "d.hex");
    EXPECT_FALSE(options.firmwarePath);
    EXPECT_EQ(options.sensorAngle, "90");
    EXPECT_TRUE(options.anticlockwise);
    EXPECT_FALSE(options.previewPath);
}

struct BadCommandLine {
    std::string name;
    Arguments arguments;
    std::string message;
};

class BadCommandLines : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(BadCommandLines, AreUsageErrors)
{
    try {
        parseCommandLine(GetParam().arguments);
        FAIL() << "no error";
    } catch (const UsageError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLines,
    ::testing::Values(
        BadCommandLine{"Nothing", {}, "missing option --speed"},
        BadCommandLine{"NoRadius", {"--speed", "1", "--pattern", "p"}, "missing option --radius"},
        BadCommandLine{"NoPattern", {"--speed", "1", "--radius", "2"}, "missing option --pattern"},
        BadCommandLine{"UnknownOption", {"--sped", "1"}, "unknown option '--sped'"},
        BadCommandLine{"ShortOption", {"-s", "1"}, "unexpected argument '-s'"},
        BadCommandLine{"ShortOptionWithText", {"-hx"}, "unexpected argument '-hx'"},
        BadCommandLine{"LoneDash", {"-"}, "unexpected argument '-'"},
        BadCommandLine{"LoneDoubleDash", {"--"}, "unexpected argument '--'"},
        BadCommandLine{"Positional", {"input.txt"}, "unexpected argument 'input.txt'"},
        BadCommandLine{"MissingValue", {"--radius", "2", "--pattern", "p", "--speed"}, "option --speed needs a value"},
        BadCommandLine{"Repeated", {"--speed", "1", "--speed=2"}, "option --speed given twice"},
        BadCommandLine{"ValueForAFlag", {"--help=yes"}, "option --help takes no value"},
        BadCommandLine{"DumpWithGenerateOptions", {"--dump", "input.txt", "--speed", "1"},
                       "--dump cannot be combined with --speed"},
        BadCommandLine{"AnticlockwiseWithoutPreview", {"--speed", "1", "--radius", "2", "--pattern", "p", "--anticlockwise"},
                       "--anticlockwise needs --preview or --target display"},
        BadCommandLine{"ValueForAnticlockwise",
                       {"--speed", "1", "--radius", "2", "--pattern", "p", "--preview", "p", "--anticlockwise=yes"},
                       "option --anticlockwise takes no value"},
        BadCommandLine{"DumpWithAnticlockwise", {"--dump", "input.txt", "--anticlockwise"},
                       "--dump cannot be combined with --anticlockwise"},
        BadCommandLine{"DumpAfterGenerateOptions", {"--output", "x", "--dump", "input.txt"},
                       "--dump cannot be combined with --output"},
        BadCommandLine{"PatternAndText", {"--speed", "1", "--radius", "2", "--pattern", "p", "--text", "A"},
                       "--pattern cannot be combined with --text"},
        BadCommandLine{"TextColumnWithoutText", {"--speed", "1", "--radius", "2", "--pattern", "p", "--text-column", "3"},
                       "--text-column needs --text"},
        BadCommandLine{"PrintWithoutSource", {"--print-pattern"}, "missing option --pattern"},
        BadCommandLine{"PrintWithTwoSources", {"--print-pattern", "--text", "A", "--pattern", "p"},
                       "--pattern cannot be combined with --text"},
        BadCommandLine{"PrintWithTheCommandsNumbers", {"--text", "A", "--speed", "1", "--radius", "2", "--print-pattern"},
                       "--print-pattern cannot be combined with --speed"},
        BadCommandLine{"PrintWithAnOutputFile", {"--print-pattern", "--text", "A", "--output", "x"},
                       "--print-pattern cannot be combined with --output"},
        BadCommandLine{"PrintWithDump", {"--print-pattern", "--dump", "input.txt"},
                       "--dump cannot be combined with --print-pattern"},
        BadCommandLine{"ValueForPrintPattern", {"--text", "A", "--print-pattern=yes"},
                       "option --print-pattern takes no value"},
        BadCommandLine{"PatternAndImage", {"--speed", "1", "--radius", "2", "--pattern", "p", "--image", "i.png"},
                       "--pattern cannot be combined with --image"},
        BadCommandLine{"ThresholdWithoutImage", {"--speed", "1", "--radius", "2", "--pattern", "p", "--threshold", "5"},
                       "--threshold needs --image"},
        BadCommandLine{"InvertWithoutImage", {"--speed", "1", "--radius", "2", "--pattern", "p", "--invert"},
                       "--invert needs --image"},
        BadCommandLine{"ValueForInvert", {"--invert=yes"}, "option --invert takes no value"},
        BadCommandLine{"FitWithoutImage", {"--text", "A", "--fit", "width", "--print-pattern"}, "--fit needs --image"},
        BadCommandLine{"KeepMarginsWithoutImage", {"--pattern", "p", "--keep-margins", "--print-pattern"},
                       "--keep-margins needs --image"},
        BadCommandLine{"ValueForKeepMargins", {"--keep-margins=no"}, "option --keep-margins takes no value"},
        BadCommandLine{"LineProgramWithHexAlone",
                       {"--speed", "1", "--radius", "2", "--pattern", "p", "--target", "c", "--hex", "h"},
                       "--target needs --firmware"},
        BadCommandLine{"DisplayWithoutAnOutput",
                       {"--speed", "1", "--radius", "2", "--pattern", "p", "--target", "display", "--sync", "int0"},
                       "--target display needs --firmware, --hex or --flash"},
        BadCommandLine{"CloseLastColumnWithDisplay",
                       {"--speed", "1", "--radius", "2", "--pattern", "p", "--target", "display", "--hex", "h",
                        "--close-last-column"},
                       "--close-last-column cannot be combined with --target display"},
        BadCommandLine{"SensorAngleWithALineProgram",
                       {"--speed", "1", "--radius", "2", "--pattern", "p", "--firmware", "f", "--sensor-angle", "9"},
                       "--sensor-angle needs --target display"},
        BadCommandLine{"SensorAngleWithTheTypedSpeed",
                       {"--speed", "1", "--radius", "2", "--pattern", "p", "--target", "display", "--hex", "h",
                        "--sync", "none", "--sensor-angle", "9"},
                       "--sensor-angle needs --sync int0"},
        BadCommandLine{"SensorAngleAlone", {"--speed", "1", "--radius", "2", "--pattern", "p", "--sensor-angle", "9"},
                       "--sensor-angle needs --target display"}),
    [](const auto& info) { return info.param.name; });

} // namespace
