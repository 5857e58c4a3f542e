#include "imagefile/PictureDecoder.h"

#include "core/Errors.h"
#include "imagefile/HeadlessGuiApplication.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

namespace led {

namespace {

GreyImage greyImageOf(const QImage& picture)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    GreyImage image(pixels.width(), pixels.height());
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            image.set(x, y, {static_cast<std::uint8_t>(qGray(line[x])), static_cast<std::uint8_t>(qAlpha(line[x]))});
        }
    }
    return image;
}

} // namespace

GreyImage decodePicture(std::string_view bytes, const std::string& sourceName)
{
    const HeadlessGuiApplication application;
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    const QImage picture = reader.read();
    if (picture.isNull() || picture.width() < 1 || picture.height() < 1) {
        throw Exception("Cannot read " + sourceName + " as a picture: " + reader.errorString().toStdString());
    }
    return greyImageOf(picture);
}

} // namespace led
