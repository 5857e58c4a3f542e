/*
 * Chooses the catalogue sentence for a flashing run's phase. Only the connecting phase reads the
 * request and the elapsed time; writing and verifying return before either is used.
 */
#include "core/flashing/FlashProgressText.h"

#include "core/sentences/Catalogue.h"

#include <algorithm>

namespace led {

std::string flashPhaseText(const FlashProgress& progress, const FlashRequest& request,
                           std::chrono::milliseconds elapsed, Language language)
{
    switch (progress.phase) {
    case FlashPhase::Writing: return sentence(SentenceKey::FlashPhaseWriting, language);
    case FlashPhase::Verifying: return sentence(SentenceKey::FlashPhaseVerifying, language);
    case FlashPhase::Connecting: break;
    }
    const std::optional<std::chrono::milliseconds> wait = bootloaderWait(request);
    if (!wait) return sentence(SentenceKey::FlashPhaseConnectingProgrammer, language);
    // The clamp comes before the rounding, so 11800 ms left shows 12 and an elapsed time past the
    // wait shows 0.
    const auto left = std::chrono::ceil<std::chrono::seconds>(std::max(*wait - elapsed, std::chrono::milliseconds{0}));
    return sentence(SentenceKey::FlashPhaseConnectingBootloader, language, {std::to_string(left.count())});
}

std::string noSerialPortText(Language language) { return sentence(SentenceKey::FlashNoPort, language); }

} // namespace led
