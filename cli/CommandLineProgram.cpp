#include "cli/CommandLineProgram.h"

#include "core/files/CodeFileReader.h"
#include "cli/CommandLineOptions.h"
#include "cli/CommandLineView.h"
#include "cli/HelpText.h"
#include "core/pattern/PatternText.h"
#include "core/files/OwnDescriptor.h"
#include "core/files/SameFile.h"
#include "cli/DisplayWarningText.h"
#include "core/display/DiscSvg.h"
#include "core/pattern/TextLayout.h"
#include "core/files/TextFiles.h"
#include "core/Errors.h"
#include "core/ErrorText.h"
#include "core/GenerateCommand.h"
#include "core/numbers/NumberText.h"
#include "core/RotationTiming.h"
#include "core/TerminalText.h"
#include "core/pattern/ImageToPattern.h"
#include "core/files/PictureDecoderRun.h"

#include <cerrno>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include <sys/stat.h>

namespace led::cli {

namespace {

// The path that stands for the standard input, or for an output the
// standard output (see OwnDescriptor.h).
constexpr const char* kStandardInputPath = "-";
constexpr int kStandardOutputDescriptor = 1;
// The longest part of a text quoted in a message: a text that did not fit,
// a value given to an option.
constexpr std::size_t kLongestQuote = 40;
// The most characters named in the note about characters without a glyph.
constexpr std::size_t kLongestList = 10;

// At most the first kLongestQuote bytes of text (whole UTF-8 characters), then
// "...": a long text that did not fit is named, not repeated.
std::string shortened(const std::string& text)
{
    if (text.size() <= kLongestQuote) return text;
    std::size_t end = kLongestQuote;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end) + "...";
}

DecimalSeparator chosenSeparator(const CommandLineOptions& options, const DecimalSeparator& localeSeparator)
{
    if (!options.separator) return localeSeparator;
    try {
        return DecimalSeparator(*options.separator);
    } catch (const std::invalid_argument&) {
        throw UsageError("--separator needs one character, printable, that is not a digit, a sign, a space or E, not '" +
                         shortened(*options.separator) + "'");
    }
}

std::string readInput(const std::string& path, std::istream& in, const ReadLimit& limit = kTextFileRead)
{
    if (path == kStandardInputPath) return readWholeStream(in, kStandardInputName, limit);
    return readWholeFile(path, limit);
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
        throw UsageError("--threshold needs a whole number of percent from 0 to 100, not '" + shortened(text) + "'");
    }
    return percent;
}

// The column the user counts from 1, as the window's cells are described.
int textStartColumn(const CommandLineOptions& options)
{
    if (!options.textColumn) return 0;
    const std::string& text = *options.textColumn;
    int column = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), column);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || column < 1 ||
        column > kColumnCount) {
        throw UsageError("--text-column needs a column from 1 to " + std::to_string(kColumnCount) + ", not '" +
                         shortened(text) + "'");
    }
    return column - 1;
}

// The first kLongestList items quoted, then how many more there are: a
// text of thousands of unknown characters gets a line, not pages.
std::string quotedList(const std::vector<std::string>& items)
{
    std::string list;
    const std::size_t shown = std::min(items.size(), kLongestList);
    for (std::size_t i = 0; i < shown; ++i) list += (list.empty() ? "'" : ", '") + items[i] + "'";
    if (shown < items.size()) list += " and " + std::to_string(items.size() - shown) + " more";
    return list;
}


// The text is drawn as far as it fits, as the window's text dialog does;
// what was left out is said on the error stream, which the results never use.
LedPattern drawText(const CommandLineOptions& options, std::ostream& err)
{
    const int startColumn = textStartColumn(options);
    const TextLayout layout = renderText(*options.text, startColumn);
    if (!layout.unknownCharacters.empty()) {
        err << kProgramName << ": no glyph for " << escapeControlCharacters(quotedList(layout.unknownCharacters))
            << "; drawn as a box\n";
    }
    if (!layout.clippedText.empty()) {
        err << kProgramName << ": the text needs " << layout.neededColumns << " columns from column "
            << startColumn + 1 << ", " << layout.clippedColumns << " more than there are; '"
            << escapeControlCharacters(shortened(layout.clippedText)) << "' does not fit\n";
    }
    return layout.pattern;
}

// Decoded by the picture decoder program, under its limits. A file that
// ends early is imported as far as it goes, and said so on err.
LedPattern importPicture(const CommandLineOptions& options, std::istream& in, std::ostream& err)
{
    const ImageImportSettings settings{.thresholdPercent = thresholdPercent(options), .invert = options.invert};
    const std::string name = sourceName(*options.imagePath);
    const DecodedPicture picture = decodePictureInProgram(readInput(*options.imagePath, in, kPictureFileRead), name);
    if (picture.cutShort) {
        err << "warning: " << escapeControlCharacters(name) << " ends early; the part it holds is imported\n";
    }
    return imageToPattern(picture.image, settings);
}

// The cells from whichever source the options name: text art, a text or a
// picture.
LedPattern readPattern(const CommandLineOptions& options, ProgramStreams streams)
{
    if (options.text) return drawText(options, streams.err);
    if (options.imagePath) return importPicture(options, streams.in, streams.err);
    return parsePatternText(readInput(*options.patternPath, streams.in), sourceName(*options.patternPath));
}

// The timing is the command's own, and its errors are the ones the command
// would raise first. What would spoil the image on the display goes to err;
// it is no failure.
std::string makePreview(const CommandLineOptions& options, const LedPattern& pattern, const DecimalSeparator& separator,
                        std::ostream& err)
{
    const Rotation rotation = options.anticlockwise ? Rotation::Anticlockwise : Rotation::Clockwise;
    const DisplayModel model = modelDisplay(*options.speedText, *options.radiusText, pattern, separator, rotation);
    for (DisplayWarning warning : model.warnings) err << "warning: " << warningText(warning, model, separator) << '\n';
    return discSvg(model);
}

// A device such as /dev/null takes any number of writers, and nothing written
// to it can overwrite another output.
bool isDevice(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode);
}

// Where the path leads, for comparing it with the other files: a name for
// one of the process's own descriptors stands for the file that descriptor
// has open.
std::string comparablePath(const std::string& path)
{
    const std::optional<int> own = ownDescriptorNamed(path);
    return own ? "/proc/self/fd/" + std::to_string(*own) : path;
}

// The pattern, the code file and the preview must be three files: writing
// one over another would lose the pattern or leave a code file that is a
// picture. Checked before anything is read or written.
void refuseSharedFiles(const CommandLineOptions& options, const std::string& codeFilePath)
{
    struct NamedFile {
        const char* option;
        std::string path;
    };
    std::vector<NamedFile> files = {{options.outputPath ? "--output" : "the code file", codeFilePath}};
    if (options.previewPath) files.push_back({"--preview", *options.previewPath});
    for (const auto& [option, path] : {std::pair{"--pattern", options.patternPath}, std::pair{"--image", options.imagePath}}) {
        if (path && *path != kStandardInputPath) files.push_back({option, *path});
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            const std::string first = comparablePath(files[i].path);
            if (nameTheSameFile(first, comparablePath(files[j].path)) && !isDevice(first)) {
                throw UsageError(std::string(files[i].option) + " '" + files[i].path + "' and " + files[j].option +
                                 " '" + files[j].path + "' are the same file");
            }
        }
    }
}

// True when the file at path is what the standard output leads to, so
// that the two numbers printed there would run into it.
bool writtenToStandardOutput(const std::string& path)
{
    const std::optional<int> own = ownDescriptorNamed(path);
    return own && (*own == kStandardOutputDescriptor || descriptorsShareAFile(*own, kStandardOutputDescriptor));
}

// Where the two numbers go: the standard output, unless the code file or the
// preview is written there; then the standard error, so that the standard
// output holds that file alone, whole, with nothing before or inside it.
std::ostream& resultStream(const CommandLineOptions& options, const std::string& codeFilePath, ProgramStreams streams)
{
    const bool taken = writtenToStandardOutput(codeFilePath) ||
                       (options.previewPath && writtenToStandardOutput(*options.previewPath));
    return taken ? streams.err : streams.out;
}

// The code file as messages name it.
std::string outputName(const std::string& path) { return path == kStandardInputPath ? "standard output" : path; }

// The window's message for a file error does not say which file, and a
// script may write several; a reader that went away is said as such.
Exception codeFileError(const std::string& codeFilePath, const EInOutError& error)
{
    const std::string reason = error.hostErrorNumber() == EPIPE ? std::strerror(EPIPE) : error.message();
    return Exception("Cannot write " + outputName(codeFilePath) + ": " + reason);
}

// The preview is made and written first: a radius it cannot draw or a
// preview that cannot be written leaves the code file as it was, and the
// preview is replaced whole (see writeWholeFile), never half-written.
void generate(const CommandLineOptions& options, const DecimalSeparator& localeSeparator, ProgramStreams streams)
{
    const std::string codeFilePath = options.outputPath.value_or(kCodeFileName);
    refuseSharedFiles(options, codeFilePath);
    const DecimalSeparator separator = chosenSeparator(options, localeSeparator);
    const LedPattern pattern = readPattern(options, streams);
    if (options.previewPath) {
        const std::string note = writeWholeFile(*options.previewPath, makePreview(options, pattern, separator, streams.err));
        if (!note.empty()) streams.err << kProgramName << ": note: " << escapeControlCharacters(note) << '\n';
    }

    CommandLineView view(*options.speedText, *options.radiusText, pattern,
                         resultStream(options, codeFilePath, streams));
    try {
        GenerateCommand(separator, codeFilePath).run(view);
    } catch (const EInOutError& error) {
        throw codeFileError(codeFilePath, error); // only the code file raises it here
    }
}

void printPattern(const CommandLineOptions& options, ProgramStreams streams)
{
    streams.out << patternText(readPattern(options, streams));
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
    case Mode::PrintPattern: printPattern(options, streams); break;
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
        streams.err << kProgramName << ": " << escapeControlCharacters(error.what()) << "\nTry '" << kProgramName
                    << " --help' for more information.\n";
        return kExitUsage;
    } catch (const Exception& error) {
        streams.err << escapeControlCharacters(messageForDisplay(error.message())) << '\n';
        return kExitFailure;
    } catch (const std::exception& error) {
        streams.err << escapeControlCharacters(messageForDisplay(error.what())) << '\n';
        return kExitFailure;
    }
}

} // namespace led::cli
