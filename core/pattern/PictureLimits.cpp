#include "core/pattern/PictureLimits.h"

#include "core/sentences/Catalogue.h"

namespace led {

std::string pictureRefusal(const std::string& sourceName, const std::string& reason, Language language)
{
    return sentence(SentenceKey::PictureRefused, language, {sourceName, reason});
}

std::optional<std::string> oversizeReason(std::int64_t width, std::int64_t height, std::int64_t maxPixels,
                                          Language language)
{
    if (width * height <= maxPixels) return std::nullopt;
    return sentence(SentenceKey::PictureTooManyPixels, language,
                    {std::to_string(width), std::to_string(height), std::to_string(maxPixels)});
}

} // namespace led
