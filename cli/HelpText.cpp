#include "cli/HelpText.h"

#include "cli/OptionTable.h"
#include "cli/PreviewSvg.h"

#include <charconv>

namespace led::cli {

namespace {

// Where the help of each option starts, so that the lines form a column.
constexpr std::size_t kHelpColumn = 22;

std::string shortestText(double value)
{
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string invocation(const Option& option)
{
    std::string text = "--" + std::string(option.name);
    if (option.takesValue()) text += " " + std::string(option.valueName);
    return text;
}

// "--speed RPM --radius MM --pattern FILE [--output FILE] ...": the Generate
// command's options, the optional ones in brackets and the sources of the
// pattern as alternatives.
std::string generateSynopsis()
{
    std::string required;
    std::string sources;
    std::string optional;
    for (const Option& option : optionTable()) {
        switch (option.use) {
        case OptionUse::Required: required += " " + invocation(option); break;
        case OptionUse::PatternSource: sources += (sources.empty() ? "" : " | ") + invocation(option); break;
        case OptionUse::Optional: optional += " [" + invocation(option) + "]"; break;
        case OptionUse::Mode: break;
        }
    }
    const bool severalSources = sources.find('|') != std::string::npos;
    return required + (severalSources ? " {" + sources + "}" : " " + sources) + optional;
}

std::string optionLines()
{
    std::string lines;
    for (const Option& option : optionTable()) {
        std::string line = "  ";
        if (option.shortName != '\0') line += std::string("-") + option.shortName + ", ";
        line += invocation(option);
        line += line.size() + 1 < kHelpColumn ? std::string(kHelpColumn - line.size(), ' ') : "\n" + std::string(kHelpColumn, ' ');
        lines += line + std::string(option.help) + "\n";
    }
    return lines;
}

} // namespace

std::string helpText()
{
    return std::string("Usage: ") + kProgramName + generateSynopsis() + "\n" +
           "   or: " + kProgramName + " --dump CODEFILE\n"
           "Writes the firmware lines (input.txt) of a rotating seven-LED display, as the\n"
           "ledcodegen window does, and prints the point period (us) and the point count,\n"
           "one per line and nothing else.\n"
           "\n" +
           optionLines() +
           "\n"
           "Pattern files are text art: 7 lines of 40 characters, top row first, '#' lit,\n"
           "'.' dark; blank lines and lines starting with ';' are ignored. --dump prints\n"
           "a code file's pattern in that form.\n"
           "\n"
           "Pictures (--image) are scaled to 7 rows keeping their aspect, at most 40\n"
           "columns; transparent parts count as background. No display is needed.\n"
           "\n"
           "The preview shows seven rings of dots, the middle one at the radius, 3.2 mm\n"
           "apart, the top row outermost; column c at c*360/pointCount degrees clockwise\n"
           "from twelve o'clock. With fewer than 40 points around the circle the image\n"
           "wraps onto itself; a radius below 9.6 mm puts the lower rows past the axis, a\n"
           "negative one the whole bar (columns then run anticlockwise). Drawn for radii\n"
           "from " + shortestText(kSmallestPreviewRadius) + " to " + shortestText(kLargestPreviewRadius) +
           " mm, 800 pixels square.\n"
           "\n"
           "Numbers are read and printed as in the window, with the separator. When the\n"
           "numbers, the pattern or the preview's radius are wrong, nothing is printed or\n"
           "written. The results are printed as soon as they are worked out, so when\n"
           "writing the code file fails, both have been printed already, as in the window,\n"
           "and the file keeps what was written before the failure.\n"
           "\n"
           "Exit status: 0 on success, 1 when the command fails (the message is the\n"
           "window's, on the standard error), 2 when the command line is wrong.\n";
}

std::string versionText() { return std::string(kProgramName) + " " + LEDCODEGEN_VERSION + "\n"; }

} // namespace led::cli
