#include "ui/app/WindowFont.h"

#include <QFile>
#include <QFontDatabase>

namespace led::ui {

namespace {

const QString kFamily = QStringLiteral("Tahoma");
const QString kStandInFamily = QStringLiteral("Liberation Sans Narrow");
constexpr int kPixelSize = 11;

} // namespace

WindowFontSource installWindowFont(const QString& tahomaFile)
{
    // Asking fills Qt's font database from fontconfig, which the first font
    // the window resolves would do anyway.
    if (QFontDatabase::hasFamily(kFamily)) return WindowFontSource::System;
    if (QFile::exists(tahomaFile) && QFontDatabase::addApplicationFont(tahomaFile) >= 0) {
        return WindowFontSource::FontFile;
    }
    QFont::insertSubstitution(kFamily, kStandInFamily);
    return WindowFontSource::StandIn;
}

QFont windowFont()
{
    QFont font(kFamily);
    font.setPixelSize(kPixelSize);
    return font;
}

} // namespace led::ui
