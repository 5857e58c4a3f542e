# Writes a file's bytes as a C++ array, for the core to embed:
#   cmake -DINPUT=file -DOUTPUT=file.cpp -DSYMBOL=name -P EmbedFile.cmake (the -D first)
# defines led::embedded::SYMBOL (the bytes) and SYMBOL_size.
file(READ "${INPUT}" content HEX)
string(LENGTH "${content}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${content}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
cmake_path(GET INPUT FILENAME name)
file(WRITE "${OUTPUT}.new" "// ${name}, written by cmake/EmbedFile.cmake.
#include <cstddef>
namespace led::embedded {
extern const unsigned char ${SYMBOL}[];
extern const std::size_t ${SYMBOL}_size;
const unsigned char ${SYMBOL}[] = {
${bytes}
};
const std::size_t ${SYMBOL}_size = ${size};
} // namespace led::embedded
")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
