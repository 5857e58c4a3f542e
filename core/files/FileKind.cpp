#include "core/files/FileKind.h"

#include "core/files/CodeFileLines.h"

#include <array>

namespace led {

namespace {

using namespace std::string_view_literals;

// The magic numbers that open a picture file, as each format defines them.
// A drawing is text made of '#', '.', ';' and blanks, so none of these can
// start one.
constexpr std::array kPictureSignatures = {
    "\x89PNG\r\n\x1a\n"sv, // PNG
    "\xFF\xD8\xFF"sv,      // JPEG (every JFIF and Exif file)
    "GIF87a"sv,
    "GIF89a"sv,
    "II*\0"sv, // TIFF, little-endian
    "MM\0*"sv, // TIFF, big-endian
    "\x1f\x8b"sv, // gzip, the wrapping of an .svgz
};

// A BMP starts with "BM" and the file size; the two reserved words after it
// are zero in every BMP, which no text file has.
constexpr std::string_view kBmpSignature = "BM";
constexpr std::size_t kBmpReservedOffset = 6;
constexpr std::size_t kBmpReservedSize = 4;

// WebP: a RIFF container ("RIFF", its size, "WEBP").
constexpr std::string_view kRiffSignature = "RIFF";
constexpr std::string_view kWebpForm = "WEBP";
constexpr std::size_t kRiffFormOffset = 8;

// An SVG is XML text: after an optional byte-order mark and blanks, its
// first markup is an XML declaration, a comment, a document type or the
// svg element itself.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::array kSvgOpenings = {"<?xml"sv, "<!--"sv, "<!DOCTYPE svg"sv, "<svg"sv};

bool isBmp(std::string_view bytes)
{
    return bytes.starts_with(kBmpSignature) && bytes.size() >= kBmpReservedOffset + kBmpReservedSize &&
           bytes.substr(kBmpReservedOffset, kBmpReservedSize) == std::string_view("\0\0\0\0", kBmpReservedSize);
}

bool isWebp(std::string_view bytes)
{
    return bytes.starts_with(kRiffSignature) && bytes.substr(kRiffFormOffset).starts_with(kWebpForm);
}

std::string_view withoutByteOrderMark(std::string_view bytes)
{
    if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
    return bytes;
}

bool isSvg(std::string_view bytes)
{
    bytes = withoutByteOrderMark(bytes);
    const std::size_t markup = bytes.find_first_not_of(" \t\r\n");
    if (markup == std::string_view::npos) return false;
    bytes.remove_prefix(markup);
    for (std::string_view opening : kSvgOpenings) {
        if (bytes.starts_with(opening)) return true;
    }
    return false;
}

bool isPicture(std::string_view bytes)
{
    for (std::string_view signature : kPictureSignatures) {
        if (bytes.starts_with(signature)) return true;
    }
    return isBmp(bytes) || isWebp(bytes) || isSvg(bytes);
}

// Every code file starts with a cell's "//k" or with the closing "//end";
// a drawing never starts with "/". A hand-made file that starts with "//"
// but goes on otherwise is still one meant as code, and the code file
// reader names its first wrong line.
bool isCodeFile(std::string_view bytes) { return withoutByteOrderMark(bytes).starts_with(codefile::kCellPrefix); }

} // namespace

FileKind fileKindOf(std::string_view bytes)
{
    bytes = bytes.substr(0, kFileKindPrefixSize);
    if (isPicture(bytes)) return FileKind::Picture;
    if (isCodeFile(bytes)) return FileKind::CodeFile;
    return FileKind::Drawing;
}

} // namespace led
