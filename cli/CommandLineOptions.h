#pragma once
// What the command line of ledcodegen-cli asks for, as the parser
// (CommandLineParser.h) fills it from the rows of OptionTable.

#include <optional>
#include <stdexcept>
#include <string>

namespace led::cli {

enum class Mode {
    Generate, // the Generate command, as the window's button runs it
    Dump,     // print the pattern of a code file as text art
    PrintPattern, // print the pattern its source gives as text art
    Help,
    Version,
    ListPorts, // print the serial ports a board may be on (cli/BoardFlashing.h)
    FlashFile, // write an existing .hex into the board (cli/BoardFlashing.h)
};

struct CommandLineOptions {
    Mode mode = Mode::Generate;
    // Generate: speed and radius are required and go to the command as typed;
    // the cells come from exactly one of patternPath, text and imagePath.
    std::optional<std::string> speedText;
    std::optional<std::string> radiusText;
    std::optional<std::string> patternPath; // "-" reads the standard input
    std::optional<std::string> text;        // drawn in the dot font instead of a pattern file
    std::optional<std::string> textColumn;  // the column, from 1, where text starts; 1 when not given
    std::optional<std::string> imagePath;   // a picture instead of the pattern; "-" as above
    std::optional<std::string> thresholdPercent; // with imagePath: 0 ... 100
    bool invert = false;                          // with imagePath
    std::optional<std::string> fit;               // with imagePath: "height" or "width"
    bool keepMargins = false;                     // with imagePath: no crop to the ink
    std::optional<std::string> outputPath;  // the code file, input.txt when not given
    std::optional<std::string> previewPath; // an SVG picture of the display, when given
    bool anticlockwise = false;             // the bar turns anticlockwise: in the preview and the display program
    std::optional<std::string> separator;   // overrides the locale's decimal separator
    // The firmware program, when firmwarePath is given; its settings are the
    // option tables' names, checked when the program is written.
    std::optional<std::string> firmwarePath;
    std::optional<std::string> firmwareTarget; // c, arduino or display (ProgramTargets.h)
    std::optional<std::string> board;          // uno ...: its chip and clock (and with --flash, its bootloader)
    std::optional<std::string> chip;           // a bare chip instead of a board: ATmega8 ...
    std::optional<std::string> clockHz;
    std::optional<std::string> sync;           // none or int0
    bool closeLastColumn = false;
    std::optional<std::string> hexPath;        // the program built into Intel HEX
    std::optional<std::string> sensorAngle;    // display: degrees from the index pulse to the picture
    std::optional<std::string> flashProgrammer; // the .hex flashed with this programmer (cli/BoardFlashing.h)
    std::optional<std::string> port;            // the serial port of a bootloader programmer
    // FlashFile: the .hex to write, the one argument that is no option.
    std::optional<std::string> flashFile;
    // Dump: the code file to read.
    std::optional<std::string> dumpPath;
    // Print the pattern instead of running the command (Mode::PrintPattern).
    bool printPattern = false;
};

// A command line that cannot be carried out; the program exits with 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace led::cli
