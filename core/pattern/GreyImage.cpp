/*
 * Stores a picture as one row-major array of grey pixels with bounds-checked access, and fills it
 * from RGBA bytes.
 */
#include "core/pattern/GreyImage.h"

#include <stdexcept>

namespace led {

GreyImage::GreyImage(int width, int height) : width_(width), height_(height)
{
    // Must precede the resize, where a negative size would turn into a huge unsigned one.
    if (width < 1 || height < 1) throw std::invalid_argument("a picture needs at least one pixel");
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

GreyPixel GreyImage::at(int x, int y) const { return pixels_[indexOf(x, y)]; }

void GreyImage::set(int x, int y, GreyPixel pixel) { pixels_[indexOf(x, y)] = pixel; }

namespace {

// The three weights add up to 32, so white stays 255 and the result always fits a byte. Pure red
// gives 255 * 11 = 2805, shifted to 87.
constexpr int kRedWeight = 11;
constexpr int kGreenWeight = 16;
constexpr int kBlueWeight = 5;
constexpr int kWeightShift = 5; // the weights are 32nds
constexpr std::size_t kRgbaBytes = 4;

} // namespace

std::uint8_t greyOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return static_cast<std::uint8_t>((red * kRedWeight + green * kGreenWeight + blue * kBlueWeight) >> kWeightShift);
}

GreyImage greyImageOfRgba(int width, int height, std::string_view rgba)
{
    GreyImage image(width, height);
    // Multiplied in 64 bits, since the product could overflow int; the constructor above has
    // already rejected sizes below 1.
    const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (rgba.size() != pixels * kRgbaBytes) {
        throw std::invalid_argument("the pixels do not match the picture's size");
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(rgba.data());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* pixel =
                bytes + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * kRgbaBytes;
            // The fourth byte is stored beside the grey unchanged, not blended into it.
            image.set(x, y, {greyOf(pixel[0], pixel[1], pixel[2]), pixel[3]});
        }
    }
    return image;
}

std::size_t GreyImage::indexOf(int x, int y) const
{
    // Checks x by itself, because an x past the row's end could otherwise land in the next row.
    if (x < 0 || x >= width_ || y < 0 || y >= height_) throw std::out_of_range("no such pixel");
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
}

} // namespace led
