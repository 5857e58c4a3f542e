#include "core/pattern/PictureLimits.h"

namespace led {

std::string pictureRefusal(const std::string& sourceName, const std::string& reason)
{
    return "Cannot read " + sourceName + " as a picture: " + reason;
}

std::optional<std::string> oversizeReason(std::int64_t width, std::int64_t height, std::int64_t maxPixels)
{
    if (width * height <= maxPixels) return std::nullopt;
    return std::to_string(width) + " \u00d7 " + std::to_string(height) + " pixels, more than " +
           std::to_string(maxPixels);
}

} // namespace led
