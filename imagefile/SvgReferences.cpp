#include "imagefile/SvgReferences.h"

#include "core/files/SvgReferences.h"
#include "core/sentences/Catalogue.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QSize>

#include <zlib.h>

#include <cstdint>
#include <cstdlib>

namespace led {

namespace {

constexpr std::string_view kGzipMagic = "\x1f\x8b";
// zlib's windowBits for a gzip stream (15, plus 16 for the gzip wrapper).
constexpr int kGzipWindowBits = 15 + 16;
constexpr std::size_t kInflateChunk = 64 * 1024;

// An embedded picture's size as Qt's readers tell it, in every format they
// know (an SVG among them).
std::optional<PictureHeader> sizeByQt(std::string_view bytes)
{
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid()) return std::nullopt;
    return PictureHeader{size.width(), std::abs(size.height())};
}

// The core's scan (core/files/SvgReferences.h), in the decoder's words.
std::optional<std::string> scanSvgText(std::string_view text)
{
    const std::optional<SvgRefusal> refusal = svgTextRefusal(text, sizeByQt);
    if (!refusal) return std::nullopt;
    return svgRefusalText(*refusal, Language::English);
}

// The gzip stream inflated, up to kLargestInflatedSvg bytes; nothing when it
// is damaged or longer.
std::optional<QByteArray> inflated(std::string_view compressed, bool& tooLarge)
{
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    QByteArray text;
    int result = Z_OK;
    char chunk[kInflateChunk];
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = sizeof chunk - stream.avail_out;
        if (static_cast<std::size_t>(text.size()) + produced > kLargestInflatedSvg) {
            tooLarge = true;
            break;
        }
        text.append(chunk, static_cast<qsizetype>(produced));
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END) return std::nullopt;
    return text;
}

} // namespace

std::optional<std::string> svgRefusal(std::string_view bytes)
{
    if (bytes.starts_with(kGzipMagic)) {
        bool tooLarge = false;
        const std::optional<QByteArray> text = inflated(bytes, tooLarge);
        if (tooLarge) {
            return sentence(SentenceKey::SvgzInflatesTooFar, Language::English, {std::to_string(kLargestInflatedSvg)});
        }
        if (!text) return sentence(SentenceKey::SvgzDamaged, Language::English);
        return scanSvgText(std::string_view(text->constData(), static_cast<std::size_t>(text->size())));
    }
    return scanSvgText(bytes);
}

} // namespace led
