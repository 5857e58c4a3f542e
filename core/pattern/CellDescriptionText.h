#pragma once
// What a front end tells about one cell of the grid (a screen reader's name,
// a tooltip), since a cell carries no caption of its own.

#include "core/sentences/Language.h"

#include <string>

namespace led {

// Cell k's number, its column and row counted from 1 as the user sees them,
// and the port bit that lights it: "Ячейка 8: столбец 2, строка 1, вывод PORTB.4".
std::string cellDescription(int k, Language language);

// Where the drawing commands are: "Правая кнопка или Shift+F10 — меню рисования".
std::string cellMenuHint(Language language);

// What a tick does, then where the drawing commands are.
std::string cellHint(Language language);

} // namespace led
