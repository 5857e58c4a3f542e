/*
 * Turns a decoded grey picture or a refusal message into one byte string and back. A picture
 * travels as a text header with width, height and a cut-short digit, then raw grey and alpha
 * bytes; a refusal is one prefixed line. The two readers tell these apart by prefix and return
 * nothing for an answer that does not fit, so a caller can try one after the other.
 */
#include "core/files/PictureDecoderProtocol.h"

#include <charconv>
#include <cstdint>

namespace led {

namespace {

constexpr std::string_view kPictureHeader = "LEDGREY ";
constexpr std::string_view kRefusalHeader = "ERROR ";
constexpr std::size_t kBytesPerPixel = 2; // grey, alpha

// A number and the one space or line end after it.
std::optional<int> numberAt(std::string_view& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    // At most one separator goes: pixel bytes follow the last number, and a first grey value of 32
    // or 10 looks just like a space or line end.
    if (!text.empty() && (text.front() == ' ' || text.front() == '\n')) text.remove_prefix(1);
    return value;
}

bool isSide(const std::optional<int>& side) { return side && *side >= 1 && *side <= kWorkingSize; }

} // namespace

std::string pictureAnswer(const GreyImage& image, bool cutShort)
{
    std::string answer = std::string(kPictureHeader) + std::to_string(image.width()) + ' ' +
                         std::to_string(image.height()) + ' ' + (cutShort ? '1' : '0') + '\n';
    answer.reserve(answer.size() + kBytesPerPixel * static_cast<std::size_t>(image.width()) *
                                       static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const GreyPixel pixel = image.at(x, y);
            answer += static_cast<char>(pixel.grey);
            answer += static_cast<char>(pixel.alpha);
        }
    }
    return answer;
}

std::string refusalAnswer(std::string_view message)
{
    return std::string(kRefusalHeader) + std::string(message) + '\n';
}

std::optional<DecodedPicture> pictureInAnswer(std::string_view answer)
{
    if (!answer.starts_with(kPictureHeader)) return std::nullopt;
    answer.remove_prefix(kPictureHeader.size());
    const std::optional<int> width = numberAt(answer);
    const std::optional<int> height = numberAt(answer);
    const std::optional<int> cutShort = numberAt(answer);
    // The sides are checked first, so the product is only taken of values from 1 to kWorkingSize.
    // After "LEDGREY 3 2 0\n" exactly 12 bytes must remain, which keeps the loop's indexes within
    // answer.
    if (!isSide(width) || !isSide(height) || !cutShort ||
        answer.size() != kBytesPerPixel * static_cast<std::size_t>(*width) * static_cast<std::size_t>(*height)) {
        return std::nullopt;
    }
    DecodedPicture picture{GreyImage(*width, *height), *cutShort != 0};
    std::size_t at = 0;
    for (int y = 0; y < *height; ++y) {
        for (int x = 0; x < *width; ++x, at += kBytesPerPixel) {
            picture.image.set(x, y, {static_cast<std::uint8_t>(answer[at]), static_cast<std::uint8_t>(answer[at + 1])});
        }
    }
    return picture;
}

std::optional<std::string> refusalInAnswer(std::string_view answer)
{
    // Passing both tests takes at least 7 characters, so the length below cannot wrap; "ERROR \n"
    // gives an empty message.
    if (!answer.starts_with(kRefusalHeader) || !answer.ends_with('\n')) return std::nullopt;
    return std::string(answer.substr(kRefusalHeader.size(), answer.size() - kRefusalHeader.size() - 1));
}

} // namespace led
