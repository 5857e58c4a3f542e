#pragma once
// The sentence that ends a flashing run, with what to do about a failure.

#include "core/flashing/AvrdudeCommand.h"
#include "core/flashing/AvrdudeOutput.h"
#include "core/sentences/Language.h"

#include <string>
#include <string_view>

namespace led {

// chipName is the chip as the data sheet writes it ("ATmega328P"); signature
// is what avrdude found (foundSignature), used for SignatureMismatch.
std::string flashOutcomeText(FlashFailure failure, const FlashRequest& request, std::string_view chipName,
                             std::string_view signature, Language language);

} // namespace led
