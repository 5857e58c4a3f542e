// ledcodegen-cli: the Generate command for scripts and Makefiles.

#include "cli/CommandLineProgram.h"
#include "cli/LocaleSeparator.h"
#include "host/files/DescriptorInput.h"

#include <clocale>
#include <csignal>
#include <iostream>
#include <istream>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, ""); // the user's locale names the decimal separator
    // A reader that goes away (| head) makes a write fail with EPIPE, which
    // is reported, instead of ending the program without a word.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    // Not std::cin, which would take a read error for an empty input.
    led::DescriptorInput standardInputBuffer(STDIN_FILENO, led::cli::kStandardInputName);
    std::istream standardInput(&standardInputBuffer);
    return led::cli::runCommandLine(arguments, led::cli::localeDecimalSeparator(),
                                    {standardInput, std::cout, std::cerr});
}
