# The display program (firmware/display) built by avr-gcc for every chip of
# the firmware table, and embedded in the core with its source: the tool
# writes a display .hex by putting the table into the chip's image, with no
# compiler on the user's machine. Included by core/CMakeLists.txt, so every
# build of the core (the programs, the core alone, the web page) has it.
# Sets LEDCODEGEN_DISPLAY_SOURCES, the generated C++ sources.
#
# The program does not depend on the clock (the table holds every time in
# cycles), so one image a chip serves every clock.

find_program(LEDCODEGEN_AVR_GCC avr-gcc)
find_program(LEDCODEGEN_AVR_OBJCOPY avr-objcopy)
if(NOT LEDCODEGEN_AVR_GCC OR NOT LEDCODEGEN_AVR_OBJCOPY)
    message(FATAL_ERROR "The display program is built with avr-gcc and avr-objcopy: "
                        "install gcc-avr, binutils-avr and avr-libc (tools/install-deps build)")
endif()

cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH display_top)
set(display_folder ${display_top}/firmware/display)
set(display_out ${CMAKE_BINARY_DIR}/display-program)
file(MAKE_DIRECTORY ${display_out})

# The table's address, from the header the program and the core share.
file(STRINGS ${display_folder}/display_table.h address_line REGEX "^#define DISPLAY_TABLE_ADDRESS ")
string(REGEX REPLACE "^#define DISPLAY_TABLE_ADDRESS +([0-9a-fA-Fx]+).*" "\\1" display_address "${address_line}")

# The flags of every build, also named in the exported source's build
# command; the warnings change no byte of the image.
set(LEDCODEGEN_DISPLAY_FLAGS -Os -Wl,--section-start=.displaytable=${display_address})
set(display_warnings -Wall -Wextra -Werror)

# The chips, as the firmware table lists them (avr-gcc's -mmcu names).
file(STRINGS ${display_top}/core/firmware/FirmwareOptions.cpp chip_lines REGEX "ChipChoice{\"")
set(display_chips)
foreach(line IN LISTS chip_lines)
    string(REGEX REPLACE ".*ChipChoice{\"[^\"]*\", \"([a-z0-9]+)\".*" "\\1" mmcu "${line}")
    list(APPEND display_chips ${mmcu})
endforeach()

set(embed_script -P ${display_top}/cmake/EmbedFile.cmake)
set(LEDCODEGEN_DISPLAY_SOURCES)
set(index_declarations "")
set(index_rows "")
foreach(mmcu IN LISTS display_chips)
    set(elf ${display_out}/display-${mmcu}.elf)
    set(bin ${display_out}/display-${mmcu}.bin)
    set(cpp ${display_out}/DisplayImage-${mmcu}.cpp)
    # The code and its initialised data, from address 0; the table is put in
    # by the tool.
    add_custom_command(OUTPUT ${cpp}
        COMMAND ${LEDCODEGEN_AVR_GCC} -mmcu=${mmcu} ${LEDCODEGEN_DISPLAY_FLAGS} ${display_warnings}
                -o ${elf} ${display_folder}/display.c
        COMMAND ${LEDCODEGEN_AVR_OBJCOPY} -O binary -j .text -j .data ${elf} ${bin}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${bin} -DOUTPUT=${cpp} -DSYMBOL=display_${mmcu} ${embed_script}
        DEPENDS ${display_folder}/display.c ${display_folder}/display_table.h ${display_top}/cmake/EmbedFile.cmake
        COMMENT "Building the display program for the ${mmcu}"
        VERBATIM)
    list(APPEND LEDCODEGEN_DISPLAY_SOURCES ${cpp})
    string(APPEND index_declarations "extern const unsigned char display_${mmcu}[];\n"
                                     "extern const std::size_t display_${mmcu}_size;\n")
    string(APPEND index_rows "    DisplayImage{\"${mmcu}\", {display_${mmcu}, display_${mmcu}_size}},\n")
endforeach()

foreach(source display.c display_table.h)
    string(MAKE_C_IDENTIFIER ${source} symbol)
    set(cpp ${display_out}/DisplaySource-${symbol}.cpp)
    add_custom_command(OUTPUT ${cpp}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${display_folder}/${source} -DOUTPUT=${cpp} -DSYMBOL=source_${symbol}
                ${embed_script}
        DEPENDS ${display_folder}/${source} ${display_top}/cmake/EmbedFile.cmake
        VERBATIM)
    list(APPEND LEDCODEGEN_DISPLAY_SOURCES ${cpp})
endforeach()

list(JOIN LEDCODEGEN_DISPLAY_FLAGS " " flags_text)
file(CONFIGURE OUTPUT ${display_out}/DisplayImageIndex.cpp CONTENT [[
// The embedded display program, written by cmake/DisplayProgram.cmake.
#include "core/firmware/DisplayImages.h"

namespace led {

namespace embedded {
@index_declarations@extern const unsigned char source_display_c[];
extern const std::size_t source_display_c_size;
extern const unsigned char source_display_table_h[];
extern const std::size_t source_display_table_h_size;
} // namespace embedded

namespace {

using namespace embedded;

const DisplayImage kImages[] = {
@index_rows@};

std::string_view textOf(const unsigned char* bytes, std::size_t size)
{
    return {reinterpret_cast<const char*>(bytes), size};
}

} // namespace

std::span<const DisplayImage> displayImages() { return kImages; }
std::string_view displayProgramSource() { return textOf(source_display_c, source_display_c_size); }
std::string_view displayTableHeaderSource() { return textOf(source_display_table_h, source_display_table_h_size); }
std::string_view displayBuildFlags() { return "@flags_text@"; }

} // namespace led
]] @ONLY)
list(APPEND LEDCODEGEN_DISPLAY_SOURCES ${display_out}/DisplayImageIndex.cpp)
