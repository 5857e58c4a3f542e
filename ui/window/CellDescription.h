#pragma once
// What the grid tells a screen reader and shows in a tooltip about each cell,
// since the check boxes carry no caption: the core's sentences, in Russian
// like the rest of the window.

#include <QString>

namespace led::ui {

// Cell k's number, its column and row counted from 1 as the user sees them,
// and the port bit that lights it: "Ячейка 8: столбец 2, строка 1, вывод PORTB.4".
QString cellDescription(int k);

// What every cell tells a screen reader after its name (its accessible
// description): what a tick does, and where the drawing commands are. Without
// it, Qt would describe a cell by its tooltip, which is the name again.
QString cellHint();

// Where the drawing commands are, added under every cell's tooltip:
// "Правая кнопка или Shift+F10 — меню рисования".
QString cellMenuHint();

} // namespace led::ui
