/*
 * Builds the texts of --help and --version as strings, without printing them. helpText joins three
 * kinds of parts: usage and option lines generated by walking optionTable(), paragraphs put
 * through wrapped, some with figures from the core's tables and constants, and literal paragraphs
 * broken by hand. A new row in the option table therefore appears among the option lines by
 * itself, and in a usage line if its OptionUse is one that the synopsis functions select.
 */
#include "cli/HelpText.h"

#include "cli/Alternatives.h"
#include "cli/OptionTable.h"
#include "core/numbers/FigureText.h"
#include "core/display/DisplayModel.h"
#include "core/firmware/Boards.h"
#include "core/firmware/DisplayTable.h"
#include "core/firmware/FirmwareOptions.h"

#include <sstream>

namespace led::cli {

namespace {

// Clocks are divided by this as whole numbers, so a fraction of a megahertz is dropped: 8000000
// gives 8, and 7372800 would give 7.
constexpr std::uint32_t kHzPerMegahertz = 1'000'000;
// Where the help of each option starts, so that the lines form a column.
constexpr std::size_t kHelpColumn = 22;
// The width the paragraphs made from tables are wrapped to, as the others
// are written.
constexpr std::size_t kParagraphWidth = 76;

// text's words in lines of at most kParagraphWidth characters, each ended
// by a line feed.
std::string wrapped(const std::string& text)
{
    // Reading with >> splits at any run of white space, so line feeds and repeated spaces in text
    // are lost. That is why the list of boards, whose columns need their spaces, is not passed
    // through here.
    std::istringstream words(text);
    std::string lines;
    std::string line;
    for (std::string word; words >> word;) {
        // The 1 is the space that would go before word. A line of 70 characters takes a word of 5
        // (70 + 1 + 5 = 76), but a word of 6 starts the next line. The test for an empty line
        // keeps a word longer than the width from producing a blank line first; such a word stands
        // alone, uncut. Sizes are bytes, so a letter of several bytes in UTF-8 counts as several.
        if (!line.empty() && line.size() + 1 + word.size() > kParagraphWidth) {
            lines += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    // The last line is still unwritten when the words run out. Text without words gives an empty
    // string, with no line feed.
    return line.empty() ? lines : lines + line + "\n";
}

// What --firmware writes, with the clocks of the core's table.
std::string firmwareParagraph()
{
    const std::string clockList =
        alternatives(clocks(), [](const ClockChoice& row) { return std::to_string(row.hz); }, " and ");
    // Only the clocks come from the table. The other figures in this text, such as 268435 us at 16
    // MHz, are typed in and have to be changed by hand when the code they describe changes.
    return wrapped("The firmware (--firmware) does on the chip what the code file's lines do: the seven LED bits "
                   "made outputs, each column lit for its _delay_us, then the closing block, forever; only the LED "
                   "bits are ever cleared. With --sync int0 each pass waits for a falling edge at INT0 (PD2); an "
                   "edge during a pass is not counted. Clocks (--f-cpu): " +
                   clockList +
                   " Hz. A negative column delay, or one beyond what _delay_us waits exactly (268435 us at 16 MHz), "
                   "is refused and nothing is written. --hex of c and arduino needs avr-gcc and avr-objcopy (Debian: "
                   "gcc-avr, binutils-avr, avr-libc; a sketch also arduino-core-avr).");
}

// What --target display writes, with the speed limits of the core.
std::string displayParagraph()
{
    // Both limits come from the core's constants, and the slowest is used again below where the
    // blinking of row 1 is described, so the text follows a change of either constant.
    const std::string speeds = shortestText(kSlowestShownRpm) + " to " + shortestText(kFastestShownRpm) + " rpm";
    return wrapped("The display program (--target display) draws the picture from a table in flash, each column "
                   "edge on a timer interrupt. --hex writes its .hex at once, without avr-gcc and without "
                   "--firmware; --firmware writes its C source with the table and the commands that build it. "
                   "--sync int0 (measured): it times every turn between falling edges at INT0 (PD2, pull-up on) "
                   "and draws each pass with the turn before it; it ignores a bounce, and stays dark when the pulses "
                   "stop or a turn is faster than its columns allow; slower than " + shortestText(kSlowestShownRpm) +
                   " rpm (a bar turned by hand) each pulse blinks row 1 for a moment; the picture starts "
                   "--sensor-angle degrees after the pulse. --sync none (the default): one pass a turn at the typed "
                   "speed. Either mode is drawn for the typed speed, which must lie from " + speeds +
                   " with columns the chip keeps up with. --anticlockwise reverses the columns. A drawing wider than "
                   "a turn, an angle plus the drawing past 360 degrees, or a speed it cannot show is refused (exit "
                   "status 1) and nothing is written. --close-last-column does not apply to it.");
}

// The boards --board names, from the core's table, a line each:
// "  uno                 ATmega328P, 16 MHz, 115200 baud: Arduino Uno".
std::string boardsParagraph()
{
    std::string lines = "Boards (--board), each with its chip, clock and bootloader's speed (--flash arduino):\n";
    for (const BoardChoice& board : arduinoBoards()) {
        std::string line = "  " + std::string(board.name);
        // Pads the name to column 22: "  uno" has 5 characters and gets 17 spaces. The cap at 21
        // leaves at least one space after a long name and keeps the unsigned subtraction from
        // wrapping round to a huge count.
        line += std::string(kHelpColumn - std::min(line.size(), kHelpColumn - 1), ' ');
        lines += line + std::string(chipOf(board).name) + ", " + std::to_string(board.clockHz / kHzPerMegahertz) +
                 " MHz, " + std::to_string(board.bootloaderBaud) + " baud: " + std::string(board.english) + "\n";
    }
    return lines + wrapped("Without --board and --mcu every program is made for the " +
                           std::string(defaultBoard().name) +
                           ". A bare chip is named with --mcu and its clock with --f-cpu; neither goes with --board.");
}

// What --flash does, and what it needs.
std::string flashingParagraph()
{
    // The speeds here are typed in, unlike those of boardsParagraph, which are read from the board
    // rows, so a changed bootloaderBaud needs a change here too.
    return wrapped("--flash writes the .hex of the run's firmware, or FILE.hex (one the web page downloaded, say), "
                   "into the board with avrdude (Debian: avrdude) and checks it read back: arduino is the board's "
                   "Arduino bootloader at its speed (115200 baud on uno and nano, 57600 on nano-old and the Pro "
                   "Minis; on a bare ATmega328P 115200, an ATmega168 19200), arduino-old the old one at 57600 on any "
                   "board, both on --port (see --list-ports, which says on the standard error when no port is "
                   "plugged in); usbasp, usbtiny and avrispmkii are USB programmers on the ISP header. FILE.hex is "
                   "refused before avrdude runs when it is not Intel HEX, holds no program or does not fit the flash "
                   "below the board's bootloader. The chip's signature is checked, never forced: another chip is "
                   "named with the boards that carry it. Exit status 0 only once the flash is verified. A serial "
                   "port needs the dialout group.");
}

// An option as it is typed: "--output FILE", or "--invert" for a flag. The synopses and the option
// lines both use it, so an option is spelled the same in each.
std::string invocation(const Option& option)
{
    std::string text = "--" + std::string(option.name);
    if (option.takesValue()) text += " " + std::string(option.valueName);
    return text;
}

// "{--pattern FILE | --text TEXT | --image FILE} [--text-column N] ...": the
// sources of the pattern as alternatives, and their settings.
std::string patternSynopsis()
{
    std::string sources;
    std::string settings;
    for (const Option& option : optionTable()) {
        if (option.use == OptionUse::PatternSource) sources += (sources.empty() ? "" : " | ") + invocation(option);
        if (option.use == OptionUse::PatternSetting) settings += " [" + invocation(option) + "]";
    }
    // Braces are needed only around a choice, and a bar in sources is the sign of one. A source
    // whose valueName held a bar of its own would get braces too. The result begins with a space,
    // so callers can append it straight after the program name or the required options.
    const bool severalSources = sources.find('|') != std::string::npos;
    return (severalSources ? " {" + sources + "}" : " " + sources) + settings;
}

// "--speed RPM --radius MM {--pattern FILE | ...} [--output FILE] ...": the
// Generate command's options, the optional ones in brackets and the sources
// of the pattern as alternatives.
std::string generateSynopsis()
{
    // Two strings are filled in one walk, so the required options come before the pattern's
    // sources and the optional ones after them, wherever the rows stand; within each group the
    // table's order is kept.
    std::string required;
    std::string optional;
    for (const Option& option : optionTable()) {
        if (option.use == OptionUse::Required) required += " " + invocation(option);
        // PatternPrint and Mode rows are left out: --print-pattern, --dump and --list-ports have
        // usage lines of their own in helpText, while --help and --version are in no usage line
        // and are found among the option lines.
        if (option.use == OptionUse::Optional || option.use == OptionUse::OutputSetting) {
            optional += " [" + invocation(option) + "]";
        }
    }
    return required + patternSynopsis() + optional;
}

// "--print-pattern" after the pattern's sources and settings.
std::string printSynopsis()
{
    std::string print;
    for (const Option& option : optionTable()) {
        if (option.use == OptionUse::PatternPrint) print += " " + invocation(option);
    }
    return patternSynopsis() + print;
}

// Walks the whole table, modes included, and starts each help text in the column that
// boardsParagraph also uses.
std::string optionLines()
{
    std::string lines;
    for (const Option& option : optionTable()) {
        std::string line = "  ";
        if (option.shortName != '\0') line += std::string("-") + option.shortName + ", ";
        line += invocation(option);
        // A line of up to 20 characters is padded, which leaves two spaces or more before the
        // help. "  --preview FILE.svg" has exactly 20 and gets 2 spaces; "  --close-last-column"
        // has 21, so its help goes to the next line, behind 22 spaces. The test also keeps the
        // unsigned subtraction from going below zero.
        line += line.size() + 1 < kHelpColumn ? std::string(kHelpColumn - line.size(), ' ') : "\n" + std::string(kHelpColumn, ' ');
        lines += line + std::string(option.help) + "\n";
    }
    return lines;
}

} // namespace

// The paragraph functions and optionLines end their text with a line feed, so the single "\n"
// added between them makes the blank line. A new part has to end the same way or the next one
// follows without a gap.
std::string helpText()
{
    // The first piece is made a std::string because two character pointers cannot be added.
    // Neighbouring literals are joined by the language before any + is applied, so a block of
    // lines needs only one. These blocks bypass wrapped and keep the line breaks typed here.
    return std::string("Usage: ") + kProgramName + generateSynopsis() + "\n" +
           "   or: " + kProgramName + printSynopsis() + "\n" +
           "   or: " + kProgramName + " --dump CODEFILE\n"
           "   or: " + kProgramName + " --flash PROGRAMMER [--port PATH] [--board NAME | --mcu CHIP] FILE.hex\n"
           "   or: " + kProgramName + " --list-ports\n"
           "Writes the firmware lines (input.txt) of a rotating seven-LED display, as the\n"
           "ledcodegen window does, and prints the point period (us) and the point count,\n"
           "one per line and nothing else.\n"
           "\n" +
           optionLines() +
           "\n"
           "Pattern files are text art: 7 lines of 40 characters, top row first, '#' lit,\n"
           "'.' dark; blank lines and lines starting with ';' are ignored, and so is a\n"
           "UTF-8 byte-order mark at the start. --dump prints a code file's pattern in\n"
           "that form, and so does --print-pattern with the pattern its source gives,\n"
           "which turns a text into a pattern file. --pattern also reads a code file this\n"
           "program wrote, told by its first line (\"//\"); a picture there is refused, as\n"
           "pictures take --image and its settings.\n"
           "\n"
           "--text draws its text in a 5 x 7 dot font (digits, Latin and Cyrillic letters,\n"
           "space and . , : ; ! ? - + = / ( ) ' \" % °), one dark column between letters,\n"
           "from the top row. A character without a glyph is drawn as a box, and a text\n"
           "wider than the 40 columns is cut off; both are said on the standard error.\n"
           "\n"
           "Pictures (--image) are cropped to their ink (the pixels darker than the\n"
           "threshold) unless --keep-margins, then scaled keeping their aspect to fill the\n"
           "7 rows, or the 40 columns with --fit width; what falls past the grid is left\n"
           "out. Parts left out, and a shrink that leaves less than half of the ink\n"
           "pixels in cells that light, are said on the standard error with the scale.\n"
           "Transparent parts count as background. No display is needed. Pictures\n"
           "are decoded within 320 MiB of memory and 5 s of processor time, at most 1024\n"
           "pixels on the long side; an SVG that refers to any other file is refused, and a\n"
           "file that ends early is imported with a warning.\n"
           "\n"
           "The preview draws what the display shows when the code runs once a turn from\n"
           "twelve o'clock: each lit LED's arc from the start of its column to the\n"
           "column's delay_us, the last column smeared through (or cut short by)\n"
           "delay_us(1421) when it has no closing; seven faint rings 3.2 mm apart, the\n"
           "middle one at the radius, the top row outermost; clockwise unless\n"
           "--anticlockwise. It is drawn for radii\n"
           "from " + shortestText(kSmallestDrawnRadius) + " to " + shortestText(kLargestDrawnRadius) +
           " mm, 800 pixels square.\n"
           "\n" +
           firmwareParagraph() +
           "\n" +
           displayParagraph() +
           "\n" +
           boardsParagraph() +
           "\n" +
           flashingParagraph() +
           "\n"
           "Whenever code is written, with or without the preview, what would spoil the\n"
           "image (overlap, a pass longer than a turn, delay_us(0), a negative number,\n"
           "flicker below 20 turns a second, the last column smeared through the closing\n"
           "block or cut short by it) is printed on the standard error as a warning; the\n"
           "exit status stays.\n"
           "\n"
           "Numbers are read and printed as in the window, with the separator. Nothing is\n"
           "printed or written when a number cannot be read or worked out, or when the\n"
           "pattern or the preview's radius is refused. A failure to write the code file\n"
           "(or a column delay too large to write) comes after both numbers are printed,\n"
           "as in the window, and the file keeps what was written before the failure. The\n"
           "preview is drawn and written before the code file, so a preview that cannot\n"
           "be written, or a column delay too large to draw, leaves the code file as it\n"
           "was and prints nothing. While another run writes the code file, a run\n"
           "fails with \"I/O error 32\" and leaves that file whole.\n"
           "\n"
           "An output named -, /dev/stdout, /dev/stderr, /dev/fd/N or /proc/self/fd/N is\n"
           "written through that descriptor where it stands (>> appends), never opened\n"
           "again nor replaced. When the code file or the preview goes to the standard\n"
           "output, the two numbers go to the standard error instead, before the code. A\n"
           "reader that goes away (a closed pipe) is an error.\n"
           "\n"
           "Exit status: 0 on success, 1 when the command fails (the message is the\n"
           "window's, on the standard error), 2 when the command line is wrong or names\n"
           "one file for two of the pattern (or picture), the code file and the preview.\n";
}

// LEDCODEGEN_VERSION is appended to a std::string, so it must be text, not a number.
std::string versionText() { return std::string(kProgramName) + " " + LEDCODEGEN_VERSION + "\n"; }

} // namespace led::cli
