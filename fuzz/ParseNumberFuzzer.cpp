// Fuzzes parseNumber with any text. The first byte picks the decimal
// separator: its value modulo 4 is 0 for ".", 1 for ",", 2 for U+066B, and 3
// takes the separator from the bytes after it (one UTF-8 character). The rest
// of the input is the text.
//
// Every text is either refused with the conversion message naming it as
// typed, or read as a finite value whose shown text reads back to itself.

#include "FuzzChecks.h"

#include "core/Errors.h"
#include "core/numbers/NumberText.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using led::DecimalSeparator;
using led::fuzz::check;

constexpr int kSeparatorFromInput = 3;

bool isContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// One UTF-8 character taken from the front of input, if it can be a separator.
std::optional<DecimalSeparator> separatorTakenFrom(std::string_view& input)
{
    if (input.empty()) return std::nullopt;
    std::size_t length = 1;
    while (length < 4 && length < input.size() && isContinuationByte(static_cast<unsigned char>(input[length]))) {
        ++length;
    }
    try {
        DecimalSeparator separator(input.substr(0, length));
        input.remove_prefix(length);
        return separator;
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

void checkText(std::string_view text, const DecimalSeparator& separator)
{
    led::Extended value = 0;
    try {
        value = led::parseNumber(text, separator);
    } catch (const led::EConvertError& error) {
        check(error.message() == "'" + std::string(text) + "' is not a valid floating point value",
              "a refused text is named as typed", error.message());
        return;
    }
    check(std::isfinite(value), "an accepted text has a finite value", text);
    led::fuzz::checkShownTextReadsBack(value, separator);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const int choice = data[0] % (led::fuzz::kFixedSeparatorCount + 1);
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (choice == kSeparatorFromInput) {
        const auto separator = separatorTakenFrom(rest);
        if (separator) checkText(rest, *separator);
    } else {
        checkText(rest, led::fuzz::fixedSeparator(choice));
    }
    return 0;
}
