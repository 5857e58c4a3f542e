// The boards a builder picks in the firmware dialog, as the Arduino core's
// boards.txt has them: the chip and clock each fixes, its bootloader's
// programmer and the speed the bootloader listens at, and the Russian
// caption the page lists it under. The bare chips follow them in the list.
'use strict';

const kBoards = [
  { name: 'uno', caption: 'Arduino Uno', chip: 'ATmega328P', clock: 16000000, bootloader: 'arduino', baud: 115200 },
  { name: 'nano', caption: 'Arduino Nano', chip: 'ATmega328P', clock: 16000000, bootloader: 'arduino', baud: 115200 },
  { name: 'nano-old', caption: 'Arduino Nano, старый загрузчик (до 2018 г.)', chip: 'ATmega328P', clock: 16000000,
    bootloader: 'arduino-old', baud: 57600 },
  { name: 'pro-mini-5v', caption: 'Arduino Pro Mini 5 В, 16 МГц', chip: 'ATmega328P', clock: 16000000,
    bootloader: 'arduino-old', baud: 57600 },
  { name: 'pro-mini-3v3', caption: 'Arduino Pro Mini 3,3 В, 8 МГц', chip: 'ATmega328P', clock: 8000000,
    bootloader: 'arduino-old', baud: 57600 },
];

// The name of a bare chip's row: the chip's, as the command line's --mcu takes it.
const bareRowOf = (chip) => chip.toLowerCase();

module.exports = { kBoards, bareRowOf };
