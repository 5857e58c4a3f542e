#pragma once
// Flashing from the page (firmwareDialog.js, over stk500.js): the
// bootloaders offered for a chip, the hint beside Прошить…, what the
// STK500 code checks a chip by, and the sentence that ends a run.

#include <emscripten/val.h>

#include <string>

namespace web {

// The sentence that ends the page's flashing run (web/page/stk500.js): kind is
// one of its failure kinds, or "done"; port is how the page names the board's
// port; signature the one found when another chip answered.
std::string flashOutcome(const std::string& kind, const std::string& chipName, const std::string& port,
                         const std::string& signature);

// The programmers offered for the chip (the firmware table's name) that the
// page's own STK500 code speaks, the Arduino bootloader's, as the window
// lists them, for the page's list: [{ name, caption, baudRate }]; none for
// an unknown chip.
emscripten::val bootloaderProgrammers(const std::string& chipName);

// The hint beside the page's Прошить…: why it cannot flash (the browser has
// no Web Serial, the chip's boards no bootloader), or how a run starts.
std::string flashHint(bool webSerial, const std::string& chipName);

// What the page's STK500 code checks and writes a chip (the firmware table's
// name) by: { name, signature: [three bytes, as the bootloader sends them],
// pageBytes }; null for an unknown chip.
emscripten::val flashChip(const std::string& chipName);

} // namespace web
