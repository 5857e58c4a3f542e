/*
 * Registers the substitute family before making the font, and sets its size in pixels, so it does
 * not scale with the screen's dpi.
 */
#include "ui/WindowFont.h"

namespace {

const QString kFamily = QStringLiteral("Tahoma");
const QString kFallbackFamily = QStringLiteral("Liberation Sans Narrow");
constexpr int kPixelSize = 11;

} // namespace

QFont windowFont()
{
    QFont::insertSubstitution(kFamily, kFallbackFamily);
    QFont font(kFamily);
    font.setPixelSize(kPixelSize);
    return font;
}
