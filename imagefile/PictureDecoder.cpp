#include "imagefile/PictureDecoder.h"

#include "core/Errors.h"
#include "core/files/PictureCutShort.h"
#include "core/sentences/Catalogue.h"
#include "imagefile/HeadlessGuiApplication.h"
#include "imagefile/SvgReferences.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <cstdlib>
#include <new>
#include <string>

namespace led {

namespace {

[[noreturn]] void refuse(const std::string& sourceName, const std::string& reason)
{
    throw Exception(pictureRefusal(sourceName, reason));
}

// Qt's readers give their reasons in English, and the decoder's own are
// worded alike.
std::string outOfMemoryReason() { return sentence(SentenceKey::PictureDecodingOutOfMemory, Language::English); }

// Refuses a size over the limit; an unknown size (not every format tells it
// before decoding) passes, to be checked again on the decoded picture.
void checkSize(QSize size, std::int64_t maxPixels, const std::string& sourceName)
{
    if (!size.isValid()) return;
    if (const std::optional<std::string> reason = oversizeReason(size.width(), size.height(), maxPixels)) {
        refuse(sourceName, *reason);
    }
}

// The size the file declares; a BMP stored top row first declares a
// negative height.
QSize declaredSizeOf(QImageReader& reader)
{
    const QSize size = reader.size();
    return QSize(size.width(), std::abs(size.height()));
}

// A picture of the size and format the file declares, white (or its first
// palette colour), for the reader to draw into. Some of Qt's readers (BMP)
// accept a file cut short and leave the rows it lacks as the memory held
// them, which would make the import differ from one run to the next; given
// a picture of the right size and format they keep it and fill it in.
QImage blankPictureFor(QImageReader& reader)
{
    const QSize size = declaredSizeOf(reader);
    const QImage::Format format = reader.imageFormat();
    if (!size.isValid() || format == QImage::Format_Invalid) return QImage();
    QImage picture(size, format);
    if (picture.isNull()) return picture;
    if (picture.colorCount() > 0 || picture.depth() <= 8) {
        picture.fill(0);
    } else {
        picture.fill(Qt::white);
    }
    return picture;
}

GreyImage greyImageOf(const QImage& picture, const std::string& sourceName)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    if (pixels.isNull()) refuse(sourceName, outOfMemoryReason());
    GreyImage image(pixels.width(), pixels.height());
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb pixel = line[x];
            image.set(x, y, {greyOf(static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
                                    static_cast<std::uint8_t>(qBlue(pixel))),
                             static_cast<std::uint8_t>(qAlpha(pixel))});
        }
    }
    return image;
}

// Whether the reader decodes a picture at a smaller size straight away: a
// JPEG by its scaled transform, an SVG by rendering at that size. The others
// (PNG among them) decode the whole picture and scale a copy of it, which
// decodeWorkingPicture does itself with less memory.
bool drawsAtTheSizeAsked(QImageReader& reader)
{
    const QByteArray format = reader.format();
    return format == "jpeg" || format.startsWith("svg");
}

// The format Qt's smooth scaling works in: a picture in any other is first
// copied whole into it. Converted to it in place beforehand (where the
// depth stays, as RGBA64 to its premultiplied form does), the picture is not
// held twice: a 4096² 16-bit picture is 128 MiB.
QImage::Format smoothScalingFormatOf(const QImage& picture)
{
    switch (picture.format()) {
    case QImage::Format_ARGB32: return QImage::Format_ARGB32_Premultiplied;
    case QImage::Format_RGBA8888: return QImage::Format_RGBA8888_Premultiplied;
    case QImage::Format_RGBA64: return QImage::Format_RGBA64_Premultiplied;
    default: return picture.format();
    }
}

} // namespace

// The picture's size once its long side is at most kWorkingSize, by the
// core's rule, which the web page follows too.
static QSize workingSizeOf(QSize size)
{
    if (!size.isValid()) return size;
    const PictureSize working = led::workingSizeOf(size.width(), size.height());
    return {working.width, working.height};
}

// Qt's readers may take at most kDecodeBytesPerPixel bytes for each of
// maxPixels pixels: a format that tells its size only while it decodes is
// held to the limit as well, before the memory is taken.
static void limitReadersTo(std::int64_t maxPixels)
{
    constexpr std::int64_t kBytesPerMiB = std::int64_t{1} << 20;
    const std::int64_t bytes = maxPixels * kDecodeBytesPerPixel;
    QImageReader::setAllocationLimit(static_cast<int>(std::clamp<std::int64_t>(
        (bytes + kBytesPerMiB - 1) / kBytesPerMiB, 1, kDecodeAllocationLimitMiB)));
}

GreyImage decodePicture(std::string_view bytes, const std::string& sourceName, std::int64_t maxPixels)
{
    const HeadlessGuiApplication application;
    limitReadersTo(maxPixels);
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    checkSize(declaredSizeOf(reader), maxPixels, sourceName);
    QImage picture = blankPictureFor(reader);
    if (!reader.read(&picture) || picture.isNull() || picture.width() < 1 || picture.height() < 1) {
        refuse(sourceName, reader.errorString().toStdString());
    }
    checkSize(picture.size(), maxPixels, sourceName);
    return greyImageOf(picture, sourceName);
}

WorkingPicture decodeWorkingPicture(std::string_view bytes, const std::string& sourceName)
{
    if (const std::optional<std::string> refusal = svgRefusal(bytes)) refuse(sourceName, *refusal);
    const HeadlessGuiApplication application;
    QImageReader::setAllocationLimit(kDecodeAllocationLimitMiB);
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    const QSize declared = declaredSizeOf(reader);
    checkSize(declared, kMaxPicturePixels, sourceName);
    const QSize working = workingSizeOf(declared);
    const bool scaledByReader = working != declared && drawsAtTheSizeAsked(reader);
    if (scaledByReader) reader.setScaledSize(working);
    QImage picture = scaledByReader ? QImage() : blankPictureFor(reader);
    if (!reader.read(&picture)) refuse(sourceName, reader.errorString().toStdString());
    // A read that succeeds with no picture lost it to an allocation that
    // failed (the scaling to the working size, a conversion), with no
    // error of the reader's to say so: "Unknown error".
    if (picture.isNull() || picture.width() < 1 || picture.height() < 1) throw std::bad_alloc();
    const QSize decodedWorking = workingSizeOf(picture.size());
    if (decodedWorking != picture.size()) {
        picture.convertTo(smoothScalingFormatOf(picture));
        picture = picture.scaled(decodedWorking, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (picture.isNull()) refuse(sourceName, outOfMemoryReason());
    }
    return {greyImageOf(picture, sourceName), isCutShort(bytes)};
}

std::int64_t declaredPixelBytes(std::string_view bytes)
{
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    // An SVG tells its size only once it is parsed whole, which is the work
    // this is asked in place of.
    if (reader.format().startsWith("svg")) return 0;
    const QSize size = declaredSizeOf(reader);
    const QImage::Format format = reader.imageFormat();
    if (!size.isValid() || format == QImage::Format_Invalid) return 0;
    constexpr int kBitsPerByte = 8;
    return std::int64_t{size.width()} * size.height() * QImage::toPixelFormat(format).bitsPerPixel() / kBitsPerByte;
}

} // namespace led
