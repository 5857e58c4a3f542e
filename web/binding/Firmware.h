#pragma once
// The firmware dialog (firmwareDialog.js): the line program for the chip,
// the display program's .hex and source, and the chips, clocks and boards
// it offers.

#include <emscripten/val.h>

#include <string>

namespace web {

// The firmware program for the chip, by the command line's names of its
// options (target "c" or "arduino", chip such as "ATmega8", clock in Hz, sync
// "none" or "int0"), with the display's warnings in Russian. A timing the
// chip cannot do fails with the refusal in Russian, as the window says it.
emscripten::val firmware(const std::string& speedText, const std::string& radiusText, const std::string& separatorText,
                         const std::string& cells, const std::string& target, const std::string& chip, double clockHz,
                         const std::string& sync, bool closeLastColumn);

// The chips and clocks of the firmware table, in its order, and the boards
// of the board table, in its order, with the default's name, for the page's
// firmware dialog to list. A board row: { name, caption, chip, bare, clockHz,
// bootloader, note }: the chip as the firmware table names it; a bare chip
// (bare, clockHz 0, no bootloader) leaves the clock and the programmer to
// choose; note says what a board fixes.
emscripten::val firmwareChoices();

// The display program for the drawing: its .hex (the chip's embedded image
// with the drawing's table), its source with the table as C, and its
// warnings in Russian. board names a row of the board table (a bare chip's
// row carries the chip's name, such as "ATmega8"): a board runs at its own
// clock, a bare chip at clockHz. sync takes the command line's names: "int0"
// times every turn with the sensor on PD2 (the sensor angle counts then),
// "none" shows one pass a turn at the typed speed. Either is refused at a
// typed speed it cannot show, in Russian, as is any drawing the chip cannot
// show; a text that is no number fails as Generate says it.
emscripten::val displayFirmware(const std::string& speedText, const std::string& radiusText,
                                const std::string& separatorText, const std::string& cells, const std::string& board,
                                double clockHz, const std::string& sync, const std::string& sensorAngleText,
                                bool anticlockwise);

} // namespace web
