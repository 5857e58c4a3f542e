#pragma once
// Why a board's clock is not a choice: the board runs at the clock of its own
// crystal or resonator. A front end shows it where the clock of a bare chip
// would be chosen.

#include "core/firmware/Boards.h"
#include "core/sentences/Language.h"

#include <string>

namespace led {

// "Плата Arduino Uno работает на частоте 16 МГц: её задаёт кварц или
// резонатор платы."; empty for a bare chip, whose clock is chosen.
std::string boardClockNote(const BoardChoice& board, Language language);

} // namespace led
