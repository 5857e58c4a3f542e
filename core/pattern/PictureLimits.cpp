/*
 * Bounds the size of imported pictures: it works out the size a large one is scaled to and words
 * the refusal of one with too many pixels. The words come from the sentence catalogue.
 */
#include "core/pattern/PictureLimits.h"

#include "core/sentences/Catalogue.h"

#include <algorithm>

namespace led {

std::string pictureRefusal(const std::string& sourceName, const std::string& reason, Language language)
{
    return sentence(SentenceKey::PictureRefused, language, {sourceName, reason});
}

PictureSize workingSizeOf(int width, int height)
{
    if (width <= 0 || height <= 0 || std::max(width, height) <= kWorkingSize) return {width, height};
    // The product is taken in 64 bits because 1024 times a large side overflows int. For 4000 ×
    // 1000 this gives 4096, too wide, so the height is scaled instead: 1024 × 256.
    const std::int64_t fittedWidth = std::int64_t{kWorkingSize} * width / height;
    if (fittedWidth <= kWorkingSize) return {std::max(1, static_cast<int>(fittedWidth)), kWorkingSize};
    return {kWorkingSize, std::max(1, static_cast<int>(std::int64_t{kWorkingSize} * height / width))};
}

std::optional<std::string> oversizeReason(std::int64_t width, std::int64_t height, std::int64_t maxPixels,
                                          Language language)
{
    if (width * height <= maxPixels) return std::nullopt;
    return sentence(SentenceKey::PictureTooManyPixels, language,
                    {std::to_string(width), std::to_string(height), std::to_string(maxPixels)});
}

} // namespace led
