/*
 * Looks up a chip's embedded image by a linear search for an exact match of the mmcu name.
 */
#include "core/firmware/DisplayImages.h"

#include <algorithm>

namespace led {

const DisplayImage* findDisplayImage(std::string_view mmcu)
{
    const auto images = displayImages();
    const auto image = std::find_if(images.begin(), images.end(), [&](const DisplayImage& row) { return row.mmcu == mmcu; });
    return image == images.end() ? nullptr : &*image;
}

} // namespace led
