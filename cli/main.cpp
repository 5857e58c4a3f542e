// ledcodegen-cli: the Generate command for scripts and Makefiles.

#include "cli/CommandLineProgram.h"
#include "cli/LocaleSeparator.h"

#include <clocale>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, ""); // the user's locale names the decimal separator
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return led::cli::runCommandLine(arguments, led::cli::localeDecimalSeparator(),
                                    {std::cin, std::cout, std::cerr});
}
