#pragma once
// What the fuzz targets share: the decimal separators they try, the checks
// on number texts and the round trips of a pattern through its two texts. A broken check aborts with a message, which
// libFuzzer records as a crash together with the input that caused it.

#include "core/numbers/DecimalSeparator.h"
#include "core/numbers/Extended.h"
#include "core/pattern/GreyImage.h"
#include "core/pattern/ImageToPattern.h"
#include "core/pattern/LedPattern.h"

#include <string>
#include <string_view>

namespace led::fuzz {

// ".", "," and U+066B, the Arabic decimal separator, two bytes in UTF-8.
inline constexpr int kFixedSeparatorCount = 3;
DecimalSeparator fixedSeparator(int index);

[[noreturn]] void failCheck(std::string_view what, std::string_view detail);

inline void check(bool holds, std::string_view what, std::string_view detail)
{
    if (!holds) failCheck(what, detail);
}

// The text of value shown, read back and shown again must not change, and
// what is read back must lie within the rounding of the 15 digits shown.
void checkShownTextReadsBack(Extended value, const DecimalSeparator& separator);

// The pattern written as text art reads back to itself, and writes the same
// text again.
void checkPatternTextReadsBack(const LedPattern& pattern);

// The first two bytes of a fuzz input as import settings: the threshold
// (0 … 100), then invert (lowest bit), the first column (the next six) and
// the side fitted (the highest bit).
inline constexpr std::size_t kImportSettingsSize = 2;
ImageImportSettings importSettingsOf(const unsigned char* bytes);

// The picture imported with settings: the same pattern every time; lit only
// inside the scaled picture's place; the same as imported at the first column
// and moved right; the same as its negative imported the other way round;
// within what threshold 100 lights; the same when imported with its margins,
// and cropped with no more ink lit than there is. Its text art reads back.
void checkImageImport(const GreyImage& image, const ImageImportSettings& settings);

// The code file of the pattern, written by writeCodeFile into a private
// temporary folder and read back as --dump reads it, gives the pattern again.
void checkCodeFileReadsBack(const LedPattern& pattern);

} // namespace led::fuzz
