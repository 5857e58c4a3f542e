#pragma once
// The font of the window and all its controls: Tahoma at 11 pixels (8 points
// at 96 dpi), the font the layout's label widths were measured with.

#include <QFont>
#include <QString>

namespace led::ui {

// Where Debian's fonts-wine installs its Tahoma: the same metrics, Latin and
// Cyrillic, in a folder fontconfig does not search.
inline const QString kWineTahomaFile = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");

// Where the window's Tahoma comes from.
enum class WindowFontSource {
    System,   // fontconfig knows a family Tahoma
    FontFile, // the given file, registered as an application font
    StandIn,  // neither: Liberation Sans Narrow stands in
};

// Makes Tahoma available before the window is made. When the system has no
// Tahoma, tahomaFile (such as kWineTahomaFile) is registered as an
// application font. When there is no such file (or tahomaFile is empty),
// Liberation Sans Narrow (Debian's fonts-liberation) is registered as Qt's
// substitute for Tahoma, application-wide: the regular-width sans fonts
// (DejaVu Sans, Liberation Sans) run past the narrowest labels. Either way
// the window still asks for Tahoma.
WindowFontSource installWindowFont(const QString& tahomaFile);

// Tahoma at 11 pixels.
QFont windowFont();

} // namespace led::ui
