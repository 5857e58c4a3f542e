#pragma once
// The display program as the build made it: for each chip, the code that
// avr-gcc built from firmware/display/display.c (from flash address 0, the
// table left out), and the program's source. cmake/DisplayProgram.cmake
// generates the definitions; the core embeds them, so a display .hex needs
// no compiler on the user's machine.

#include <cstddef>
#include <span>
#include <string_view>

namespace led {

struct DisplayImage {
    std::string_view mmcu;                // avr-gcc's -mmcu, as in the chip table
    std::span<const unsigned char> code;  // .text and .data, from address 0
};

std::span<const DisplayImage> displayImages();
// nullptr for a chip the build made no image for.
const DisplayImage* findDisplayImage(std::string_view mmcu);

// firmware/display/display.c and display_table.h, byte for byte.
std::string_view displayProgramSource();
std::string_view displayTableHeaderSource();
// The avr-gcc flags of every image besides -mmcu, such as "-Os -Wl,--section-start=...".
std::string_view displayBuildFlags();

} // namespace led
