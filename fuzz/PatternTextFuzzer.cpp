// Fuzzes the text-art pattern reader with any bytes as a pattern file.
//
// Every text is either refused with a message naming the file and a line, or
// read as a pattern that, written back as text art, reads again to the same
// pattern and writes the same text.

#include "FuzzChecks.h"

#include "core/Errors.h"
#include "core/pattern/PatternText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using led::fuzz::check;

const std::string kSourceName = "art.txt";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    led::LedPattern pattern;
    try {
        pattern = led::parsePatternText(text, kSourceName);
    } catch (const led::Exception& error) {
        check(error.message().starts_with(kSourceName + ", line "), "a refusal names the file and the line",
              error.message());
        return 0;
    }
    led::fuzz::checkPatternTextReadsBack(pattern);
    return 0;
}
