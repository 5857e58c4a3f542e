#include "cli/CommandLineProgram.h"

#include "core/files/CodeFileReader.h"
#include "cli/CommandLineOptions.h"
#include "cli/CommandLineView.h"
#include "cli/HelpText.h"
#include "core/pattern/PatternText.h"
#include "core/files/OwnDescriptor.h"
#include "core/files/SameFile.h"
#include "core/display/DisplayWarningText.h"
#include "core/firmware/FirmwareProgram.h"
#include "firmware/HexBuild.h"
#include "core/display/DiscSvg.h"
#include "core/pattern/TextLayout.h"
#include "core/files/TextFiles.h"
#include "core/Errors.h"
#include "core/ErrorText.h"
#include "core/GenerateCommand.h"
#include "core/numbers/NumberText.h"
#include "core/RotationTiming.h"
#include "core/QuotedList.h"
#include "core/sentences/Catalogue.h"
#include "core/TerminalText.h"
#include "core/pattern/PictureImport.h"
#include "core/files/FileKind.h"
#include "core/files/PictureDecoderRun.h"
#include "core/pattern/PictureImportNotes.h"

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

PictureFit pictureFit(const CommandLineOptions& options)
{
    if (!options.fit || *options.fit == "height") return PictureFit::Height;
    if (*options.fit == "width") return PictureFit::Width;
    throw UsageError("--fit needs 'height' or 'width', not '" + *options.fit + "'");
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
std::string shortenedList(const std::vector<std::string>& items)
{
    const std::size_t shown = std::min(items.size(), kLongestList);
    std::string list = quotedList({items.begin(), items.begin() + static_cast<std::ptrdiff_t>(shown)}, kApostrophes);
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
        err << kProgramName << ": "
            << sentence(SentenceKey::TextUnknownCharacters, Language::English,
                        {escapeControlCharacters(shortenedList(layout.unknownCharacters))})
            << '\n';
    }
    if (!layout.clippedText.empty()) {
        const std::string clipped = "'" + escapeControlCharacters(shortened(layout.clippedText)) + "'";
        err << kProgramName << ": "
            << sentence(SentenceKey::TextWiderThanGrid, Language::English,
                        {std::to_string(layout.neededColumns), "", clipped, std::to_string(startColumn + 1),
                         std::to_string(layout.clippedColumns)})
            << '\n';
    }
    return layout.pattern;
}

// Decoded by the picture decoder program, under its limits; the settings are
// checked before the picture is read. What was lost on the way (parts past
// the grid, ink shrunk away, the end of a file cut short) is said on the
// error stream, as for a text.
LedPattern importPictureFile(const CommandLineOptions& options, ProgramStreams streams,
                             const DecimalSeparator& separator)
{
    const PictureImportSettings settings{
        .scaling = {.thresholdPercent = thresholdPercent(options), .invert = options.invert, .fit = pictureFit(options)},
        .keepMargins = options.keepMargins};
    const std::string name = sourceName(*options.imagePath);
    const DecodedPicture picture =
        decodePictureInProgram(readInput(*options.imagePath, streams.in, kPictureFileRead), name);
    if (picture.cutShort) {
        streams.err << "warning: " << escapeControlCharacters(name) << " ends early; the part it holds is imported\n";
    }
    const PictureImport result = importPicture(picture.image, settings);
    for (const std::string& note : pictureImportNotes(result, Language::English, separator)) {
        streams.err << kProgramName << ": " << note << '\n';
    }
    return result.pattern;
}

// Text art or a code file, told apart by the first bytes as the window's
// Open command does. A picture needs the settings of --image, so it is sent
// there.
LedPattern readPatternFile(const std::string& path, std::istream& in)
{
    const std::string bytes = readInput(path, in);
    const std::string name = sourceName(path);
    switch (fileKindOf(bytes)) {
    case FileKind::CodeFile: return readCodeFilePattern(bytes, name);
    case FileKind::Picture: throw UsageError("--pattern '" + name + "' is a picture: give it with --image");
    case FileKind::Drawing: break;
    }
    return parsePatternText(bytes, name);
}

// The cells from whichever source the options name: text art or a code
// file, a text or a picture.
LedPattern readPattern(const CommandLineOptions& options, ProgramStreams streams, const DecimalSeparator& separator)
{
    if (options.text) return drawText(options, streams.err);
    if (options.imagePath) return importPictureFile(options, streams, separator);
    return readPatternFile(*options.patternPath, streams.in);
}

// What would spoil the image on the display goes to err; it is no failure.
void printWarnings(const DisplayModel& model, const DecimalSeparator& separator, std::ostream& err)
{
    for (const std::string& warning : warningTexts(model, Language::English, separator)) {
        err << "warning: " << warning << '\n';
    }
}

// The timing is the command's own, and its errors are the ones the command
// would raise first.
DisplayModel previewModel(const CommandLineOptions& options, const LedPattern& pattern,
                          const DecimalSeparator& separator, LastColumn lastColumn)
{
    const Rotation rotation = options.anticlockwise ? Rotation::Anticlockwise : Rotation::Clockwise;
    return modelDisplay(*options.speedText, *options.radiusText, pattern, separator, rotation, lastColumn);
}

// The warnings of written code, for any radius. A column delay beyond the
// code file's number fails the command whenever a column closing is written;
// written code without one has no column delay to judge, and gets no warning.
void warnAboutWrittenCode(const CommandLineOptions& options, const LedPattern& pattern,
                          const DecimalSeparator& separator, LastColumn lastColumn, std::ostream& err)
{
    try {
        printWarnings(modelCodeRun(*options.speedText, *options.radiusText, pattern, separator, lastColumn),
                      separator, err);
    } catch (const EInvalidOp&) {
    }
}

// "a, b or c" of a table's names.
template <typename Rows, typename NameOf>
std::string alternatives(const Rows& rows, NameOf nameOf)
{
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == rows.size() ? " or " : ", ") + nameOf(rows[i]);
    }
    return text;
}

template <typename Row, typename Rows, typename NameOf>
const Row& chosenRow(const Row* row, const char* option, const std::string& value, const Rows& rows, NameOf nameOf)
{
    if (!row) throw UsageError(std::string(option) + " needs " + alternatives(rows, nameOf) + ", not '" + value + "'");
    return *row;
}

std::uint32_t clockOf(const std::string& text)
{
    std::uint32_t hz = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), hz);
    return error == std::errc() && end == text.data() + text.size() ? hz : 0;
}

// The firmware settings by the option tables' names; a name not in them is a
// usage error, raised before anything is read.
FirmwareOptions firmwareOptions(const CommandLineOptions& options)
{
    FirmwareOptions firmware;
    const auto name = [](const auto& row) { return std::string(row.name); };
    if (options.firmwareTarget) {
        firmware.target = chosenRow(findFirmwareTarget(*options.firmwareTarget), "--target", *options.firmwareTarget,
                                    firmwareTargets(), name)
                              .target;
    }
    if (options.chip) firmware.chip = &chosenRow(findChip(*options.chip), "--mcu", *options.chip, chips(), name);
    if (options.clockHz) {
        firmware.clockHz = chosenRow(findClock(clockOf(*options.clockHz)), "--f-cpu", *options.clockHz, clocks(),
                                     [](const ClockChoice& row) { return std::to_string(row.hz); })
                               .hz;
    }
    if (options.sync) {
        firmware.start = chosenRow(findPassStart(*options.sync), "--sync", *options.sync, passStarts(), name).start;
    }
    if (options.closeLastColumn) firmware.lastColumn = LastColumn::Closed;
    return firmware;
}

// The firmware program and its .hex, made before anything is written.
struct FirmwareFiles {
    std::string program;
    std::optional<std::string> hex;
};

FirmwareFiles makeFirmware(const CommandLineOptions& options, const FirmwareOptions& firmware,
                           const LedPattern& pattern, const DecimalSeparator& separator, std::ostream& err)
{
    FirmwareFiles files;
    files.program =
        writeFirmwareProgram(*options.speedText, *options.radiusText, pattern, separator, firmware).text;
    if (!options.hexPath) return files;
    const HexBuild build = buildHex(files.program, firmware);
    err << build.messages;
    if (build.outcome != HexBuildOutcome::Built) {
        throw Exception("Cannot build " + *options.hexPath + ": " + hexBuildProblem(build.outcome, Language::English));
    }
    files.hex = build.hex;
    return files;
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
    if (options.firmwarePath) files.push_back({"--firmware", *options.firmwarePath});
    if (options.hexPath) files.push_back({"--hex", *options.hexPath});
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

// Writes a whole file (see writeWholeFile); a save that could only be made
// in place is said on err.
void saveWholeFile(const std::string& path, const std::string& bytes, std::ostream& err)
{
    const std::string note = writeWholeFile(path, bytes);
    if (!note.empty()) err << kProgramName << ": note: " << escapeControlCharacters(note) << '\n';
}

// The preview and the firmware are made and written first: a radius the
// preview cannot draw, a timing the chip cannot wait, a failed .hex build or
// a file that cannot be written leaves the code file as it was. Each is
// replaced whole (see writeWholeFile), never half-written. With a firmware
// program, the preview and the warnings are of the display it draws.
void generate(const CommandLineOptions& options, const DecimalSeparator& localeSeparator, ProgramStreams streams)
{
    const std::string codeFilePath = options.outputPath.value_or(kCodeFileName);
    refuseSharedFiles(options, codeFilePath);
    const DecimalSeparator separator = chosenSeparator(options, localeSeparator);
    const std::optional<FirmwareOptions> firmware =
        options.firmwarePath ? std::optional(firmwareOptions(options)) : std::nullopt;
    const LastColumn lastColumn = firmware ? firmware->lastColumn : LastColumn::LitThroughClosingBlock;
    const LedPattern pattern = readPattern(options, streams, separator);
    std::optional<DisplayModel> preview;
    if (options.previewPath) preview = previewModel(options, pattern, separator, lastColumn);
    std::optional<FirmwareFiles> firmwareFiles;
    if (firmware) firmwareFiles = makeFirmware(options, *firmware, pattern, separator, streams.err);
    if (preview) saveWholeFile(*options.previewPath, discSvg(*preview), streams.err);
    if (firmwareFiles) {
        saveWholeFile(*options.firmwarePath, firmwareFiles->program, streams.err);
        if (firmwareFiles->hex) saveWholeFile(*options.hexPath, *firmwareFiles->hex, streams.err);
    }

    CommandLineView view(*options.speedText, *options.radiusText, pattern,
                         resultStream(options, codeFilePath, streams));
    try {
        GenerateCommand(separator, codeFilePath).run(view);
    } catch (const EInOutError& error) {
        throw codeFileError(codeFilePath, error); // only the code file raises it here
    }
    // Said once the code is written: a run that writes nothing has nothing to warn about.
    if (preview) printWarnings(*preview, separator, streams.err);
    else warnAboutWrittenCode(options, pattern, separator, lastColumn, streams.err);
}

void printPattern(const CommandLineOptions& options, const DecimalSeparator& localeSeparator, ProgramStreams streams)
{
    streams.out << patternText(readPattern(options, streams, localeSeparator));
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
    case Mode::PrintPattern: printPattern(options, localeSeparator, streams); break;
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
