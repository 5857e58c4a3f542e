#pragma once
// What a firmware dialog says beside its board list: a board fixes the chip
// and the clock the program is made for, a bare chip leaves the clock to
// choose.

#include "core/firmware/Boards.h"
#include "core/sentences/Language.h"

#include <string>

namespace led {

// "Микроконтроллер и частоту задаёт плата: ATmega328P, 16 МГц." for a board;
// empty for a bare chip, whose clock the dialog offers.
std::string boardFixedChoiceText(const BoardChoice& board, Language language);

} // namespace led
