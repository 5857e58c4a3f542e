#pragma once
// The size a picture file states in its first bytes, read before anything
// decodes it: a header of a few bytes can declare any size, and a front end
// that decodes with a reader it does not control (the web page's browser)
// refuses an oversized picture on this before the reader takes the memory.

#include <cstdint>
#include <optional>
#include <string_view>

namespace led {

struct PictureHeader {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// The bytes a caller needs to hand over: every format below states its size
// within them, save a JPEG whose metadata comes first (then nothing is told).
inline constexpr std::size_t kPictureHeaderBytes = 1024;

// The width and height stated by the start of a PNG (IHDR), GIF (the logical
// screen), JPEG (the first SOFn marker) or BMP (the info header; a negative
// height, for rows stored top first, counts as positive). Nothing for any
// other format, and when the bytes end before the size is stated.
std::optional<PictureHeader> pictureHeaderSize(std::string_view bytes);

} // namespace led
