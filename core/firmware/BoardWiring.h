#pragma once
// How the display is wired to the board chosen, a line for each thing to
// connect, for the builder to follow with the board in hand: the index sensor
// on INT0 and the seven LEDs, each through a resistor of its own. A board's
// pins are named as its silk screen names them (D2, D12 ...); a bare chip's
// by their numbers on the 28-pin DIP package, with its power pins. Each pin
// also names the port bit it is, as the program's source does.

#include "core/firmware/Boards.h"
#include "core/firmware/DisplayTable.h"
#include "core/sentences/Language.h"

#include <string>
#include <vector>

namespace led {

// A heading, then the sensor (or, in the typed-speed mode, that none is
// needed), the LEDs' resistor, and rows 1 ... 7 from the top.
std::vector<std::string> boardWiring(const BoardChoice& board, DisplayMode mode, Language language);

} // namespace led
