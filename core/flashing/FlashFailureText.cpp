#include "core/flashing/FlashFailureText.h"

#include "core/sentences/Catalogue.h"

namespace led {

std::string flashOutcomeText(FlashFailure failure, const FlashRequest& request, std::string_view chipName,
                             std::string_view signature, Language language)
{
    using K = SentenceKey;
    const std::string_view programmer = request.programmer != nullptr ? request.programmer->name : "";
    switch (failure) {
    case FlashFailure::None: return sentence(K::FlashDone, language, {chipName});
    case FlashFailure::AvrdudeMissing: return sentence(K::FlashAvrdudeMissing, language);
    case FlashFailure::PortPermission: return sentence(K::FlashPortPermission, language, {request.port});
    case FlashFailure::PortUnusable: return sentence(K::FlashPortUnusable, language, {request.port});
    case FlashFailure::NoAnswer: return sentence(K::FlashNoAnswer, language, {request.port});
    case FlashFailure::ProgrammerNotFound: return sentence(K::FlashProgrammerNotFound, language, {programmer});
    case FlashFailure::SignatureMismatch:
        return sentence(K::FlashSignatureMismatch, language, {chipName, signature});
    case FlashFailure::VerifyMismatch: return sentence(K::FlashVerifyMismatch, language);
    case FlashFailure::Cancelled: return sentence(K::FlashCancelled, language);
    case FlashFailure::Other: break;
    }
    return sentence(K::FlashFailed, language);
}

} // namespace led
