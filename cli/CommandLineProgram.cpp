#include "cli/CommandLineProgram.h"

#include "core/files/CodeFileReader.h"
#include "cli/CommandLineOptions.h"
#include "cli/CommandLineView.h"
#include "cli/HelpText.h"
#include "core/pattern/PatternText.h"
#include "cli/PreviewSvg.h"
#include "core/files/TextFiles.h"
#include "core/Errors.h"
#include "core/ErrorText.h"
#include "core/GenerateCommand.h"
#include "core/numbers/NumberText.h"
#include "core/RotationTiming.h"
#include "core/pattern/ImageToPattern.h"
#include "imagefile/PictureDecoder.h"

#include <charconv>

#include <optional>
#include <ostream>
#include <stdexcept>

namespace led::cli {

namespace {

// The path that stands for the standard input.
constexpr const char* kStandardInputPath = "-";
constexpr const char* kStandardInputName = "standard input";

DecimalSeparator chosenSeparator(const CommandLineOptions& options, const DecimalSeparator& localeSeparator)
{
    if (!options.separator) return localeSeparator;
    try {
        return DecimalSeparator(*options.separator);
    } catch (const std::invalid_argument&) {
        throw UsageError("--separator needs one character that is not a digit, a sign, a space or E, not '" +
                         *options.separator + "'");
    }
}

std::string readInput(const std::string& path, std::istream& in)
{
    if (path == kStandardInputPath) return readWholeStream(in, kStandardInputName);
    return readWholeFile(path);
}

std::string sourceName(const std::string& path) { return path == kStandardInputPath ? kStandardInputName : path; }

int thresholdPercent(const CommandLineOptions& options)
{
    if (!options.thresholdPercent) return kDefaultThresholdPercent;
    const std::string& text = *options.thresholdPercent;
    int percent = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), percent);
    if (error != std::errc() || end != text.data() + text.size() || percent < 0 ||
        percent > kMaxThresholdPercent) {
        throw UsageError("--threshold needs a whole number of percent from 0 to 100, not '" + text + "'");
    }
    return percent;
}

// The cells from whichever source the options name: text art or a picture.
LedPattern readPattern(const CommandLineOptions& options, std::istream& in)
{
    if (options.imagePath) {
        const ImageImportSettings settings{.thresholdPercent = thresholdPercent(options), .invert = options.invert};
        const GreyImage picture = decodePicture(readInput(*options.imagePath, in), sourceName(*options.imagePath));
        return imageToPattern(picture, settings);
    }
    return parsePatternText(readInput(*options.patternPath, in), sourceName(*options.patternPath));
}

// The picture is made before anything is written, so that a radius it cannot
// draw leaves the code file untouched. The timing is the command's own, and
// its errors are the ones the command would raise first.
std::string makePreview(const CommandLineOptions& options, const LedPattern& pattern, const DecimalSeparator& separator)
{
    const RotationTiming timing = computeTiming(*options.speedText, *options.radiusText, separator);
    const auto radius = static_cast<double>(parseNumber(*options.radiusText, separator));
    return previewSvg(pattern, radius, timing.pointCount);
}

void generate(const CommandLineOptions& options, const DecimalSeparator& localeSeparator, ProgramStreams streams)
{
    const DecimalSeparator separator = chosenSeparator(options, localeSeparator);
    const LedPattern pattern = readPattern(options, streams.in);
    std::optional<std::string> preview;
    if (options.previewPath) preview = makePreview(options, pattern, separator);

    CommandLineView view(*options.speedText, *options.radiusText, pattern, streams.out);
    GenerateCommand(separator, options.outputPath.value_or(kCodeFileName)).run(view);
    if (preview) writeWholeFile(*options.previewPath, *preview);
}

void dump(const CommandLineOptions& options, ProgramStreams streams)
{
    const std::string text = readInput(*options.dumpPath, streams.in);
    streams.out << patternText(readCodeFilePattern(text, sourceName(*options.dumpPath)));
}

void carryOut(const CommandLineOptions& options, const DecimalSeparator& localeSeparator, ProgramStreams streams)
{
    switch (options.mode) {
    case Mode::Help: streams.out << helpText(); break;
    case Mode::Version: streams.out << versionText(); break;
    case Mode::Dump: dump(options, streams); break;
    case Mode::Generate: generate(options, localeSeparator, streams); break;
    }
    // A full disk or a closed pipe must not pass for success.
    if (!streams.out.flush()) throw Exception("Cannot write the standard output");
}

} // namespace

int runCommandLine(const std::vector<std::string>& arguments, const DecimalSeparator& localeSeparator,
                   ProgramStreams streams)
{
    try {
        carryOut(parseCommandLine(arguments), localeSeparator, streams);
        return kExitSuccess;
    } catch (const UsageError& error) {
        streams.err << kProgramName << ": " << error.what() << "\nTry '" << kProgramName
                    << " --help' for more information.\n";
        return kExitUsage;
    } catch (const Exception& error) {
        streams.err << messageForDisplay(error.message()) << '\n';
        return kExitFailure;
    } catch (const std::exception& error) {
        streams.err << messageForDisplay(error.what()) << '\n';
        return kExitFailure;
    }
}

} // namespace led::cli
