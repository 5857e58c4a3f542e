#include "imagefile/SvgReferences.h"

#include "core/pattern/PictureLimits.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QSize>
#include <QString>
#include <QXmlStreamReader>

#include <zlib.h>

#include <cstdint>
#include <cstdlib>

namespace led {

namespace {

constexpr std::string_view kGzipMagic = "\x1f\x8b";
// zlib's windowBits for a gzip stream (15, plus 16 for the gzip wrapper).
constexpr int kGzipWindowBits = 15 + 16;
constexpr std::size_t kInflateChunk = 64 * 1024;
// An SVG embedded in an SVG embedded in ... is scanned this deep, no deeper.
constexpr int kDeepestEmbedding = 4;
// The longest reference quoted in a message.
constexpr qsizetype kLongestQuotedReference = 60;

bool isInternal(QStringView reference)
{
    const QStringView trimmed = reference.trimmed();
    return trimmed.startsWith(u'#') || trimmed.startsWith(u"data:", Qt::CaseInsensitive);
}

QString quoted(QStringView reference)
{
    const QString shown = reference.trimmed().left(kLongestQuotedReference).toString();
    return "\"" + shown + (reference.trimmed().size() > kLongestQuotedReference ? "...\"" : "\"");
}

std::string refersOutside(QStringView reference)
{
    return "the SVG refers to " + quoted(reference).toStdString() +
           " outside itself; only pictures inside it (data: addresses) are read";
}

// The first url(...) in a style or attribute text that leads outside, if any.
std::optional<std::string> outsideUrlIn(QStringView text)
{
    for (qsizetype at = text.indexOf(u"url(", 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(u"url(", at + 4, Qt::CaseInsensitive)) {
        const qsizetype end = text.indexOf(u')', at);
        QStringView inside = text.mid(at + 4, end < 0 ? -1 : end - at - 4).trimmed();
        if (inside.startsWith(u'"') || inside.startsWith(u'\'')) inside = inside.mid(1, inside.size() - 2);
        if (!isInternal(inside)) return refersOutside(inside);
    }
    return std::nullopt;
}

std::optional<std::string> scanSvgText(const QByteArray& text, int depth, std::int64_t& embeddedPixels);

// The bytes of a "data:...;base64,..." address (or of its plain text).
QByteArray dataOf(QStringView address)
{
    const qsizetype comma = address.indexOf(u',');
    if (comma < 0) return {};
    const QByteArray payload = address.mid(comma + 1).toLatin1();
    const bool base64 = address.left(comma).contains(u";base64", Qt::CaseInsensitive);
    return base64 ? QByteArray::fromBase64(payload) : QByteArray::fromPercentEncoding(payload);
}

// An embedded picture counts its pixels against the limit of one picture,
// and an embedded SVG is scanned as the file is.
std::optional<std::string> checkEmbedded(QStringView address, int depth, std::int64_t& embeddedPixels)
{
    const QByteArray data = dataOf(address.trimmed());
    if (data.isEmpty()) return std::nullopt;
    if (depth >= kDeepestEmbedding) return "the SVG embeds pictures more than " + std::to_string(kDeepestEmbedding) + " deep";
    if (auto refusal = scanSvgText(data, depth + 1, embeddedPixels)) return refusal;
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid()) embeddedPixels += std::int64_t{size.width()} * std::abs(size.height());
    if (embeddedPixels > kMaxPicturePixels) {
        return "the SVG embeds pictures of more than " + std::to_string(kMaxPicturePixels) + " pixels in all, the limit";
    }
    return std::nullopt;
}

std::optional<std::string> checkElement(const QXmlStreamReader& xml, int depth, std::int64_t& embeddedPixels)
{
    for (const QXmlStreamAttribute& attribute : xml.attributes()) {
        if (attribute.name() == u"href") {
            if (!isInternal(attribute.value())) return refersOutside(attribute.value());
            if (auto refusal = checkEmbedded(attribute.value(), depth, embeddedPixels)) return refusal;
        }
        if (auto refusal = outsideUrlIn(attribute.value())) return refusal;
    }
    return std::nullopt;
}

// The whole XML text scanned; a parse error ends the scan (the renderer
// refuses such a file itself).
std::optional<std::string> scanSvgText(const QByteArray& text, int depth, std::int64_t& embeddedPixels)
{
    QXmlStreamReader xml(text);
    bool seenRoot = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            if (!xml.entityDeclarations().isEmpty() || xml.text().contains(u"SYSTEM") || xml.text().contains(u"PUBLIC")) {
                return "the SVG declares entities or a document type of its own, which could read other files";
            }
            break;
        case QXmlStreamReader::ProcessingInstruction:
            if (xml.processingInstructionTarget() == u"xml-stylesheet") return "the SVG names a style sheet";
            break;
        case QXmlStreamReader::StartElement:
            if (!seenRoot && xml.name() != u"svg") return std::nullopt; // not an SVG
            seenRoot = true;
            if (auto refusal = checkElement(xml, depth, embeddedPixels)) return refusal;
            break;
        case QXmlStreamReader::Characters:
            if (auto refusal = outsideUrlIn(xml.text())) return refusal; // <style> text
            if (xml.text().contains(u"@import")) return "the SVG imports a style sheet";
            break;
        default: break;
        }
    }
    return std::nullopt;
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
    std::int64_t embeddedPixels = 0;
    if (bytes.starts_with(kGzipMagic)) {
        bool tooLarge = false;
        const std::optional<QByteArray> text = inflated(bytes, tooLarge);
        if (tooLarge) {
            return "the compressed picture inflates to more than " + std::to_string(kLargestInflatedSvg) +
                   " bytes, the limit";
        }
        if (!text) return "the compressed picture is damaged";
        return scanSvgText(*text, 0, embeddedPixels);
    }
    return scanSvgText(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())), 0, embeddedPixels);
}

} // namespace led
