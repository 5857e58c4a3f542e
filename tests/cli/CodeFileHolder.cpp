// Test seam: a run of the program paused in the middle of writing its code
// file. Usage: code-file-holder PATH
//
// Creates PATH as the command does (OutputFile: locked, then emptied),
// writes the first half of the worked example's code file, writes "held" to
// the standard output and waits until its standard input ends; then writes
// the rest and closes the file. Meanwhile other runs can try the same file.
// Exits 1 with the message if the file cannot be had.

#include "WorkedExample.h"

#include "core/Errors.h"
#include "host/files/OutputFile.h"

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: code-file-holder PATH\n";
        return 2;
    }
    try {
        led::OutputFile file(argv[1]);
        const std::size_t half = kWorkedExampleFile.size() / 2;
        file.write(std::string_view(kWorkedExampleFile).substr(0, half));
        std::cout << "held" << std::endl;
        while (std::cin.get() != std::char_traits<char>::eof()) {}
        file.write(std::string_view(kWorkedExampleFile).substr(half));
        file.close();
    } catch (const led::Exception& error) {
        std::cerr << error.message() << '\n';
        return 1;
    }
    return 0;
}
