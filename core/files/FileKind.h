#pragma once
// Which of the program's three kinds of file some bytes hold, told from the
// first bytes alone, so that one Open command takes any of them: a picture
// by its format's signature, a code file by the first line only a code file
// starts with, and everything else as a drawing, whose reader then names the
// line and column of whatever is wrong in it.

#include <string_view>

namespace led {

enum class FileKind {
    Drawing,  // text art, see PatternText
    CodeFile, // the lines codeFileText makes, see CodeFileReader
    Picture,  // PNG, JPEG, GIF, BMP, WebP, TIFF, SVG or gzipped SVG
};

// The kind of a file whose content starts with bytes (the whole file or any
// longer prefix than kFileKindPrefixSize). Never throws.
FileKind fileKindOf(std::string_view bytes);

// How many leading bytes fileKindOf looks at, at most: enough for a byte-order
// mark, some blank space and an XML declaration before an SVG's first tag.
inline constexpr std::size_t kFileKindPrefixSize = 512;

} // namespace led
