#include "cli/HelpText.h"

#include "cli/PreviewSvg.h"

#include <charconv>

namespace led::cli {

namespace {

std::string shortestText(double value)
{
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

} // namespace

std::string helpText()
{
    return std::string("Usage: ") + kProgramName +
           " --speed RPM --radius MM --pattern FILE [--output FILE] [--preview FILE.svg] [--separator C]\n"
           "   or: " + kProgramName + " --dump CODEFILE\n"
           "Writes the firmware lines (input.txt) of a rotating seven-LED display, as the\n"
           "ledcodegen window does, and prints the point period (us) and the point count,\n"
           "one per line and nothing else.\n"
           "\n"
           "  --speed RPM         rotation speed in revolutions per minute\n"
           "  --radius MM         distance from the axis to the middle LED in millimetres\n"
           "  --pattern FILE      the image as text art ('-' reads the standard input):\n"
           "                      7 lines of 40 characters, top row first, '#' lit, '.' dark;\n"
           "                      blank lines and lines starting with ';' are ignored\n"
           "  --output FILE       write the code to FILE instead of input.txt in the\n"
           "                      current folder\n"
           "  --preview FILE.svg  also draw the display as it will be seen: seven rings of\n"
           "                      dots, the middle one at the radius, 3.2 mm apart, the top\n"
           "                      row outermost; column c at c*360/pointCount degrees\n"
           "                      clockwise from twelve o'clock. With fewer than 40 points\n"
           "                      around the circle the image wraps onto itself; a radius\n"
           "                      below 9.6 mm puts the lower rows past the axis, a negative\n"
           "                      one the whole bar (columns then run anticlockwise). Drawn\n"
           "                      for radii from " + shortestText(kSmallestPreviewRadius) + " to " +
           shortestText(kLargestPreviewRadius) + " mm, 800 pixels square\n"
           "  --separator C       decimal separator of the numbers typed and printed\n"
           "                      (default: the locale's, '.' when it names none)\n"
           "  --dump CODEFILE     print the pattern of a code file written by this program\n"
           "                      as text art that --pattern reads back\n"
           "  --help              show this help and exit\n"
           "  --version           show the version and exit\n"
           "\n"
           "Numbers are read and printed as in the window, with the separator. The\n"
           "results are printed as soon as they are worked out, so a failure to write the\n"
           "code file comes after them, as in the window; nothing is written when the\n"
           "numbers, the pattern or the preview's radius are wrong. The preview is\n"
           "written before the code file, so a preview that cannot be written leaves the\n"
           "code file as it was. While another run writes the code file, a run fails\n"
           "with \"I/O error 32\" and leaves that file whole.\n"
           "\n"
           "Exit status: 0 on success, 1 when the command fails (the message is the\n"
           "window's, on the standard error), 2 when the command line is wrong or names\n"
           "one file for two of the pattern, the code file and the preview.\n";
}

std::string versionText() { return std::string(kProgramName) + " " + LEDCODEGEN_VERSION + "\n"; }

} // namespace led::cli
