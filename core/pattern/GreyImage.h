#pragma once
// A picture reduced to what the pattern importer looks at: for each pixel its
// brightness and its opacity, 0 … 255 each. The front end decodes the file;
// the core never reads an image format itself.

#include <cstdint>
#include <string_view>
#include <vector>

namespace led {

struct GreyPixel {
    std::uint8_t grey = 255;  // 0 black … 255 white
    std::uint8_t alpha = 255; // 0 fully transparent … 255 opaque
};

class GreyImage {
public:
    // width and height must both be at least 1 (std::invalid_argument); every
    // pixel starts white and opaque.
    GreyImage(int width, int height);

    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }

    // x from the left, y from the top; outside the picture: std::out_of_range.
    GreyPixel at(int x, int y) const;
    void set(int x, int y, GreyPixel pixel);

private:
    std::size_t indexOf(int x, int y) const;

    int width_;
    int height_;
    std::vector<GreyPixel> pixels_; // row by row from the top
};

// The brightness of a colour, 0 … 255 each: red, green and blue weighted 11,
// 16 and 5 in 32nds, rounded down (the weights of Qt's qGray, with which the
// desktop's picture decoder made its pictures grey first).
std::uint8_t greyOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// A picture held as a browser's canvas holds it: red, green, blue and alpha
// bytes (not premultiplied) for each pixel, row by row from the top. Throws
// std::invalid_argument when rgba does not hold width × height pixels.
GreyImage greyImageOfRgba(int width, int height, std::string_view rgba);

} // namespace led
