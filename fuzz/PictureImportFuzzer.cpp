// Fuzzes the picture importer as the front ends use it: Qt's readers decode
// any bytes as a picture file, and whatever they accept is converted into
// the pattern.
//
// Input: the import settings (threshold byte, then invert and first column:
// see importSettingsOf), then the picture file. Every file is either refused
// with a message naming it, or decoded, twice to the same picture of at most
// kMaxPixels pixels, which imports as checkImageImport expects; and decoded
// as the picture decoder program decodes it, under that program's limits.

#include "FuzzChecks.h"

#include "core/Errors.h"
#include "core/pattern/GreyImage.h"
#include "imagefile/HeadlessGuiApplication.h"
#include "imagefile/PictureDecoder.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

using led::fuzz::check;

const std::string kSourceName = "picture";
const std::string kRefusalStart = "Cannot read " + kSourceName + " as a picture: ";
// Far below the importer's own limit, so that no input costs more than a
// few milliseconds; the limit itself is tested in tests/imagefile.
constexpr std::int64_t kMaxPixels = 65536;

bool samePicture(const led::GreyImage& a, const led::GreyImage& b)
{
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.at(x, y).grey != b.at(x, y).grey || a.at(x, y).alpha != b.at(x, y).alpha) return false;
        }
    }
    return true;
}

// What the picture decoder program runs, under the limits the fuzzer is
// given in fuzz/CMakeLists.txt (the program's own memory and processor
// time): a refusal names the file, a picture is within the working size.
void checkWorkingDecode(std::string_view file)
{
    try {
        const led::WorkingPicture working = led::decodeWorkingPicture(file, kSourceName);
        const std::string shape = std::to_string(working.image.width()) + " x " + std::to_string(working.image.height());
        check(working.image.width() <= led::kWorkingSize && working.image.height() <= led::kWorkingSize,
              "a working picture is within the working size", shape);
    } catch (const led::Exception& error) {
        check(error.message().starts_with(kRefusalStart), "a refusal names the file", error.message());
    }
}

} // namespace

// Fontconfig, which Qt's font database loads, keeps a few blocks for the
// process's lifetime that LeakSanitizer cannot see referenced.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// One application object for the whole run, instead of one per picture; it
// is never destroyed, since libFuzzer may end the process from anywhere.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static const auto* const application = new led::HeadlessGuiApplication;
    static_cast<void>(application);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < led::fuzz::kImportSettingsSize) return 0;
    const std::string_view file(reinterpret_cast<const char*>(data) + led::fuzz::kImportSettingsSize,
                                size - led::fuzz::kImportSettingsSize);
    std::optional<led::GreyImage> picture;
    try {
        picture = led::decodePicture(file, kSourceName, kMaxPixels);
    } catch (const led::Exception& error) {
        check(error.message().starts_with(kRefusalStart), "a refusal names the file", error.message());
        return 0;
    }
    const std::string shape = std::to_string(picture->width()) + " x " + std::to_string(picture->height());
    check(static_cast<std::int64_t>(picture->width()) * picture->height() <= kMaxPixels,
          "a decoded picture is within the limit", shape);
    try {
        check(samePicture(led::decodePicture(file, kSourceName, kMaxPixels), *picture),
              "the same file decodes to the same picture", shape);
    } catch (const led::Exception& error) {
        led::fuzz::failCheck("a file decoded once decodes again", error.message());
    }
    led::fuzz::checkImageImport(*picture, led::fuzz::importSettingsOf(data));
    checkWorkingDecode(file);
    return 0;
}
