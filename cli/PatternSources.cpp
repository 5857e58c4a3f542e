#include "cli/PatternSources.h"

#include "cli/HelpText.h"
#include "cli/OptionValues.h"
#include "core/QuotedList.h"
#include "core/TerminalText.h"
#include "core/files/CodeFileReader.h"
#include "core/files/FileKind.h"
#include "host/process/PictureDecoderRun.h"
#include "core/pattern/PatternText.h"
#include "core/pattern/PictureImport.h"
#include "core/pattern/PictureImportNotes.h"
#include "core/pattern/TextLayout.h"
#include "core/sentences/Catalogue.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace led::cli {

namespace {

// The most characters named in the note about characters without a glyph.
constexpr std::size_t kLongestList = 10;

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
        streams.err << "warning: "
                    << sentence(SentenceKey::PictureEndsEarly, Language::English, {escapeControlCharacters(name)})
                    << '\n';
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

} // namespace

std::string readInput(const std::string& path, std::istream& in, const ReadLimit& limit)
{
    if (path == kStandardInputPath) return readWholeStream(in, kStandardInputName, limit);
    return readWholeFile(path, limit);
}

std::string sourceName(const std::string& path) { return path == kStandardInputPath ? kStandardInputName : path; }

// The cells from whichever source the options name: text art or a code
// file, a text or a picture.
LedPattern readPattern(const CommandLineOptions& options, ProgramStreams streams, const DecimalSeparator& separator)
{
    if (options.text) return drawText(options, streams.err);
    if (options.imagePath) return importPictureFile(options, streams, separator);
    return readPatternFile(*options.patternPath, streams.in);
}

} // namespace led::cli
