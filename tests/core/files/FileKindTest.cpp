/*
 * Checks how a file is sorted into picture, code file or drawing from its first bytes, without its
 * name. Pictures are told by the signatures of their formats and code files by an opening line
 * such as "//1" or "//end"; the rows that match neither are drawings, even the empty one. A UTF-8
 * byte order mark ahead of the content does not change the answer.
 */
#include "core/files/FileKind.h"

#include <gtest/gtest.h>

#include <string>

using led::FileKind;
using led::fileKindOf;

namespace {

using namespace std::string_literals;

struct KindCase {
    std::string name;
    // May hold zero bytes, so the rows with \0 use the s suffix; built from a plain literal, the
    // std::string would stop at the first zero.
    std::string bytes;
    FileKind kind;
};

class FileKindOf : public ::testing::TestWithParam<KindCase> {};

TEST_P(FileKindOf, IsToldByTheFirstBytes)
{
    EXPECT_EQ(fileKindOf(GetParam().bytes), GetParam().kind);
}

const std::string kArtRow = std::string(40, '.') + "\n";

// The letters BM alone do not make a bitmap: "BMW" and a four-byte "BM" stay drawings, and RIFF
// needs WEBP after its size. Code is looked for at the start, so "//1" on the second line does not
// count. The last row puts the svg tag right behind kFileKindPrefixSize blanks, where it no longer
// has a say.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileKindOf,
    ::testing::Values(
        KindCase{"Png", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, FileKind::Picture},
        KindCase{"Jpeg", "\xFF\xD8\xFF\xE0\0\x10JFIF"s, FileKind::Picture},
        KindCase{"Gif87", "GIF87a\x04\0"s, FileKind::Picture},
        KindCase{"Gif89", "GIF89a\x04\0"s, FileKind::Picture},
        KindCase{"Bmp", "BM\x46\0\0\0\0\0\0\0\x36\0\0\0"s, FileKind::Picture},
        KindCase{"WebP", "RIFF\x24\0\0\0WEBPVP8 "s, FileKind::Picture},
        KindCase{"TiffLittleEndian", "II*\0\x08\0\0\0"s, FileKind::Picture},
        KindCase{"TiffBigEndian", "MM\0*\0\0\0\x08"s, FileKind::Picture},
        KindCase{"Svgz", "\x1f\x8b\x08\0"s, FileKind::Picture},
        KindCase{"Svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", FileKind::Picture},
        KindCase{"SvgWithDeclarationAfterMarkAndBlanks", "\xEF\xBB\xBF \r\n\t<?xml version=\"1.0\"?>", FileKind::Picture},
        KindCase{"SvgStartingWithAComment", "<!-- logo --><svg/>", FileKind::Picture},
        KindCase{"SvgDocumentType", "<!DOCTYPE svg PUBLIC", FileKind::Picture},
        KindCase{"CodeFile", "//1\r\nPORTB.4=1;\r\n", FileKind::CodeFile},
        KindCase{"EmptyCodeFile", "//end\r\ndelay_us(1421);\r\n", FileKind::CodeFile},
        KindCase{"CodeFileWithLineFeedsOnly", "//9\nPORTB.3=1;\n", FileKind::CodeFile},
        KindCase{"CodeFileWithByteOrderMark", "\xEF\xBB\xBF//end\r\n", FileKind::CodeFile},
        KindCase{"Drawing", kArtRow + kArtRow, FileKind::Drawing},
        KindCase{"DrawingStartingWithAComment", "; logo\n" + kArtRow, FileKind::Drawing},
        KindCase{"DrawingWithByteOrderMark", "\xEF\xBB\xBF#" + kArtRow, FileKind::Drawing},
        KindCase{"Empty", "", FileKind::Drawing},
        // Near misses stay drawings, so that their reader says where they go wrong.
        KindCase{"OneSlash", "/" + kArtRow, FileKind::Drawing},
        KindCase{"CodeLineNotFirst", kArtRow + "//1\r\n", FileKind::Drawing},
        KindCase{"TextStartingWithBm", "BMW\n" + kArtRow, FileKind::Drawing},
        KindCase{"ShortBm", "BM\0\0"s, FileKind::Drawing},
        KindCase{"RiffOfAnotherForm", "RIFF\x24\0\0\0WAVEfmt "s, FileKind::Drawing},
        KindCase{"PngCutShort", "\x89PN", FileKind::Drawing},
        KindCase{"LessThan", "<" + kArtRow, FileKind::Drawing},
        KindCase{"SvgBeyondThePrefix", std::string(led::kFileKindPrefixSize, ' ') + "<svg/>", FileKind::Drawing}),
    [](const auto& info) { return info.param.name; });

} // namespace
