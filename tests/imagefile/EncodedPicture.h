#pragma once
// Picture files made in the test from a QImage, so that no binary fixture is
// committed.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <string>

// The bytes of picture saved in format ("PNG", "BMP", ...), as a file holds them.
inline std::string encoded(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&buffer, format)) << format;
    return bytes.toStdString();
}
