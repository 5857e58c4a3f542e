#pragma once
// The font of the window and all its controls.

#include <QFont>

// Tahoma at 11 pixels (8 points at 96 dpi), the size the layout was drawn
// for. Where the system has no Tahoma, Liberation Sans Narrow (Debian's
// fonts-liberation) stands in: it is the widest common font whose captions
// still fit the labels as they are placed.
QFont windowFont();
