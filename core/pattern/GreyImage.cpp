#include "core/pattern/GreyImage.h"

#include <stdexcept>

namespace led {

GreyImage::GreyImage(int width, int height) : width_(width), height_(height)
{
    if (width < 1 || height < 1) throw std::invalid_argument("a picture needs at least one pixel");
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

GreyPixel GreyImage::at(int x, int y) const { return pixels_[indexOf(x, y)]; }

void GreyImage::set(int x, int y, GreyPixel pixel) { pixels_[indexOf(x, y)] = pixel; }

std::size_t GreyImage::indexOf(int x, int y) const
{
    if (x < 0 || x >= width_ || y < 0 || y >= height_) throw std::out_of_range("no such pixel");
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
}

} // namespace led
