#pragma once
// The font of the window and all its controls.

#include <QFont>

// Tahoma at 11 pixels (8 points at 96 dpi), the font the layout's label
// widths were measured with. Where the system has no Tahoma, Liberation Sans
// Narrow (Debian's fonts-liberation) stands in: the regular-width sans fonts
// (DejaVu Sans, Liberation Sans) run past the narrowest labels. The stand-in
// is registered as Qt's substitute for Tahoma, application-wide, so that
// Tahoma is still what the window asks for.
QFont windowFont();
