/*
 * Picks the length limit for a file's role and words the refusal of a longer file.
 */
#include "core/files/FileLimits.h"

#include "core/sentences/Catalogue.h"

namespace led {

std::size_t fileLimit(FileRole role) { return role == FileRole::Picture ? kPictureFileLimit : kTextFileLimit; }

std::string fileLengthRefusal(const std::string& name, std::uint64_t size, FileRole role, Language language)
{
    // An empty result means accepted; a size equal to the limit still passes.
    if (size <= fileLimit(role)) return {};
    const SentenceKey key = role == FileRole::Picture ? SentenceKey::FileTooLongForPicture : SentenceKey::FileTooLongForPattern;
    return sentence(key, language, {name, std::to_string(fileLimit(role))});
}

} // namespace led
