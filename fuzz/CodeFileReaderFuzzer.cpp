// Fuzzes the code-file reader (ledcodegen-cli --dump) with any bytes as a
// code file.
//
// Every text is either refused with a message naming the file and a line as
// not a code file of this program, or read as a pattern whose code file,
// written and read again, gives the same pattern; so does its text art.

#include "FuzzChecks.h"

#include "core/Errors.h"
#include "core/files/CodeFileReader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using led::fuzz::check;

const std::string kSourceName = "input.txt";
constexpr std::string_view kRefusalEnd = " (not a code file of this program)";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    led::LedPattern pattern;
    try {
        pattern = led::readCodeFilePattern(text, kSourceName);
    } catch (const led::Exception& error) {
        check(error.message().starts_with(kSourceName + ", line ") && error.message().ends_with(kRefusalEnd),
              "a refusal names the file and the line", error.message());
        return 0;
    }
    led::fuzz::checkCodeFileReadsBack(pattern);
    led::fuzz::checkPatternTextReadsBack(pattern);
    return 0;
}
