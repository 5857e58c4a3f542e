#include "cli/CommandLineProgram.h"

#include "cli/BoardFlashing.h"
#include "cli/CommandLineParser.h"
#include "cli/CommandLineView.h"
#include "cli/DisplayFiles.h"
#include "cli/FirmwareFiles.h"
#include "cli/HelpText.h"
#include "cli/OptionValues.h"
#include "cli/OutputFiles.h"
#include "cli/PatternSources.h"
#include "cli/ProgramTargets.h"
#include "core/Errors.h"
#include "core/ErrorText.h"
#include "host/GenerateCommand.h"
#include "core/TerminalText.h"
#include "core/display/DiscSvg.h"
#include "core/display/DisplayWarningText.h"
#include "core/firmware/DisplayTable.h"
#include "core/files/CodeFileReader.h"
#include "core/pattern/PatternText.h"
#include "core/firmware/DisplayProgramModel.h"

#include <optional>
#include <ostream>
#include <stdexcept>
#include <unistd.h>

namespace led::cli {

namespace {

// Progress is drawn in place only where someone watches it.
bool errIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

// What would spoil the image on the display goes to err; it is no failure.
void printWarnings(const DisplayModel& model, const DecimalSeparator& separator, std::ostream& err)
{
    for (const std::string& warning : warningTexts(model, Language::English, separator)) {
        err << "warning: " << warning << '\n';
    }
}

// The timing is the command's own, and its errors are the ones the command
// would raise first. With displayProgram, the settings of the display
// program that the run writes, the preview is that program's picture.
DisplayModel previewModel(const CommandLineOptions& options, const LedPattern& pattern,
                          const DecimalSeparator& separator, LastColumn lastColumn,
                          const std::optional<DisplaySettings>& displayProgram = std::nullopt)
{
    if (displayProgram) {
        return modelDisplayProgram(*options.speedText, *options.radiusText, pattern, separator, *displayProgram);
    }
    const Rotation rotation = options.anticlockwise ? Rotation::Anticlockwise : Rotation::Clockwise;
    return modelDisplay(*options.speedText, *options.radiusText, pattern, separator, rotation, lastColumn);
}

// The warnings of written code, for any radius, each after source when one
// is given. A column delay beyond the code file's number fails the command
// whenever a column closing is written; written code without one has no
// column delay to judge, and gets no warning.
void warnAboutWrittenCode(const CommandLineOptions& options, const LedPattern& pattern,
                          const DecimalSeparator& separator, LastColumn lastColumn, std::ostream& err,
                          const std::string& source = {})
{
    try {
        const DisplayModel model = modelCodeRun(*options.speedText, *options.radiusText, pattern, separator, lastColumn);
        for (const std::string& warning : warningTexts(model, Language::English, separator)) {
            err << "warning: " << (source.empty() ? "" : source + ": ") << warning << '\n';
        }
    } catch (const EInvalidOp&) {
    }
}

// The warnings of a display program's run, which are the program's own: for
// any radius its table takes, as the disc can be drawn for none past the
// drawn range.
void warnAboutDisplayProgram(const CommandLineOptions& options, const LedPattern& pattern,
                             const DecimalSeparator& separator, const DisplaySettings& displayProgram,
                             std::ostream& err)
{
    try {
        printWarnings(previewModel(options, pattern, separator, LastColumn::Closed, displayProgram), separator, err);
    } catch (const UndrawableRadius&) {
    }
}

// What a run asked for is judged: the display program's picture in a display
// run, whose code file, written all the same, is judged too when it was
// asked for by name (--output), each of its warnings naming it; otherwise the
// code file's, or the preview's when one is drawn.
void printRunWarnings(const CommandLineOptions& options, const std::optional<DisplayModel>& preview,
                      const std::optional<DisplaySettings>& displayProgram, const LedPattern& pattern,
                      const DecimalSeparator& separator, LastColumn lastColumn, const std::string& codeFilePath,
                      std::ostream& err)
{
    if (preview) {
        printWarnings(*preview, separator, err);
    } else if (displayProgram) {
        warnAboutDisplayProgram(options, pattern, separator, *displayProgram, err);
    } else {
        warnAboutWrittenCode(options, pattern, separator, lastColumn, err);
    }
    if (displayProgram && options.outputPath) {
        warnAboutWrittenCode(options, pattern, separator, lastColumn, err, codeFilePath);
    }
}

// The preview and the firmware are made and written first: a radius the
// preview cannot draw, a timing the chip cannot wait, a failed .hex build or
// a file that cannot be written leaves the code file as it was. Each is
// replaced whole (see writeWholeFile), never half-written. With a firmware
// program, the preview and the warnings are of the display it draws. The
// display program's files are made without a compiler; what the chip cannot
// draw is refused (DisplayRefused) before anything is written.
void generate(const CommandLineOptions& options, const DecimalSeparator& localeSeparator, ProgramStreams streams)
{
    const std::string codeFilePath = options.outputPath.value_or(kCodeFileName);
    refuseSharedFiles(options, codeFilePath);
    checkFlashOptions(options);
    const DecimalSeparator separator = chosenSeparator(options, localeSeparator);
    const bool display = choosesDisplayProgram(options);
    const std::optional<FirmwareOptions> firmware =
        options.firmwarePath && !display ? std::optional(firmwareOptions(options)) : std::nullopt;
    const std::optional<DisplaySettings> displayProgram =
        display ? std::optional(displaySettings(options, separator)) : std::nullopt;
    const LastColumn lastColumn = firmware ? firmware->lastColumn : LastColumn::LitThroughClosingBlock;
    const LedPattern pattern = readPattern(options, streams, separator);
    std::optional<DisplayModel> preview;
    if (options.previewPath) preview = previewModel(options, pattern, separator, lastColumn, displayProgram);
    std::optional<FirmwareFiles> firmwareFiles;
    if (firmware) firmwareFiles = makeFirmware(options, *firmware, pattern, separator, streams.err);
    if (displayProgram) firmwareFiles = makeDisplayFiles(options, *displayProgram, pattern, separator);
    if (preview) saveWholeFile(*options.previewPath, discSvg(*preview), streams.err);
    if (firmwareFiles) {
        if (firmwareFiles->program) saveWholeFile(*options.firmwarePath, *firmwareFiles->program, streams.err);
        if (firmwareFiles->hex && options.hexPath) saveWholeFile(*options.hexPath, *firmwareFiles->hex, streams.err);
    }

    CommandLineView view(*options.speedText, *options.radiusText, pattern,
                         resultStream(options, codeFilePath, streams));
    try {
        GenerateCommand(separator, codeFilePath).run(view);
    } catch (const EInOutError& error) {
        throw codeFileError(codeFilePath, error); // only the code file raises it here
    }
    // Said once the code is written: a run that writes nothing has nothing to warn about.
    printRunWarnings(options, preview, displayProgram, pattern, separator, lastColumn, codeFilePath, streams.err);
    // Last, once every file is written: the exit status says whether the
    // board holds the program.
    if (options.flashProgrammer) flashBoard(options, *firmwareFiles->hex, streams.err, errIsTerminal());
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
    case Mode::ListPorts: listPorts(streams); break;
    case Mode::FlashFile: flashHexFile(options, streams.err, errIsTerminal()); break;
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
    } catch (const DisplayRefused& refused) {
        streams.err << displayRefusalText(refused, Language::English) << '\n';
        return kExitFailure;
    } catch (const Exception& error) {
        streams.err << escapeControlCharacters(messageForDisplay(error.message())) << '\n';
        return kExitFailure;
    } catch (const std::exception& error) {
        streams.err << escapeControlCharacters(messageForDisplay(error.what())) << '\n';
        return kExitFailure;
    }
}

} // namespace led::cli
