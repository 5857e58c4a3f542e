/* The display program's table: the drawing and its settings, written by
 * ledcodegen into a fixed place in flash, so that the program's code never
 * depends on the drawing. Shared by the program (C, avr-gcc) and the tool
 * that fills the table (C++): the offsets below are the whole layout.
 * Multi-byte numbers are little-endian, as avr-gcc stores them.
 *
 * The address lies just below the largest boot section of the 8 KB chips:
 * the ATmega8 and ATmega88 start a 1024-word (2 KB) boot section at
 * 0x1800, the ATmega168 at 0x3800 and the ATmega328P at 0x7000 (its 2 KB
 * Arduino setting at 0x7800), so a bootloader of any size on any of the four
 * chips leaves the table alone. The code below it must end before it; the
 * linker refuses otherwise. */
#ifndef DISPLAY_TABLE_H
#define DISPLAY_TABLE_H

#define DISPLAY_TABLE_ADDRESS 0x1780
#define DISPLAY_TABLE_SIZE 128
#define DISPLAY_TABLE_COLUMNS 40

/* "LDT" and the layout's version; a table without them leaves the LEDs dark. */
#define DISPLAY_TABLE_MAGIC_0 'L'
#define DISPLAY_TABLE_MAGIC_1 'D'
#define DISPLAY_TABLE_MAGIC_2 'T'
#define DISPLAY_TABLE_VERSION 2

#define DISPLAY_AT_MAGIC 0          /* 4 bytes: the magic and the version */
#define DISPLAY_AT_MODE 4           /* 1 byte: DISPLAY_MODE_... */
#define DISPLAY_AT_FLAGS 5          /* 1 byte: DISPLAY_FLAG_... */
#define DISPLAY_AT_COLUMN_COUNT 6   /* 1 byte: columns drawn, 1 ... 40 */
#define DISPLAY_AT_COLUMN_TURN 8    /* 4 bytes: a column's angle as a share of a turn, times 2^24 */
#define DISPLAY_AT_OFFSET_TURN 12   /* 4 bytes: the sensor's angle as a share of a turn, times 2^24 */
#define DISPLAY_AT_TYPED_COLUMN 16  /* 4 bytes: typed speed: a column's timer ticks, times 256 */
#define DISPLAY_AT_TYPED_TURN 20    /* 4 bytes: typed speed: a turn's timer ticks, times 256 */
#define DISPLAY_AT_FASTEST_TURN 24  /* 4 bytes: measured: the shortest turn shown, in timer ticks */
#define DISPLAY_AT_SLOWEST_TURN 28  /* 4 bytes: measured: the longest turn shown, in timer ticks */
#define DISPLAY_AT_PORT_B 32        /* 40 bytes: each column's PORTB bits, in drawing order */
#define DISPLAY_AT_PORT_D 72        /* 40 bytes: each column's PORTD bits, in drawing order */
#define DISPLAY_AT_BLINK_TICKS 112  /* 4 bytes: measured: a sensor check's blink, in timer ticks */
/* 116 ... 127: zero, for later use. */

#define DISPLAY_MODE_MEASURED 0     /* the sensor's pulses time every turn */
#define DISPLAY_MODE_TYPED 1        /* no sensor: one pass a turn at the typed speed */

#define DISPLAY_FLAG_REVERSED 1     /* the bar turns the other way: columns in reverse order */

/* The LED bits: PB4 ... PB0 are rows 1 ... 5, PD7 and PD6 rows 6 and 7. */
#define DISPLAY_LEDS_B 0x1F
#define DISPLAY_LEDS_D 0xC0
/* The index sensor's input, INT0. */
#define DISPLAY_SENSOR_D 0x04

/* Timer1 counts the CPU clock undivided: one tick is one cycle. */
#define DISPLAY_TICKS_PER_CYCLE 1

/* The shortest column the program keeps up with, counted on the ATmega168
 * and ATmega328P builds (two-word vectors, TIMSK1 in data memory), the
 * slower ones (display.c has the handlers):
 * - INT0's handler sets the first match 109 cycles after its stamp and
 *   returns 163 after it; the first event's match comes its distance less 47
 *   cycles (STAMP_CYCLES and MATCH_TO_PORT_CYCLES) after the stamp, so the
 *   first edge needs 210 cycles after the pulse;
 * - a column's handler sets the next match 98 cycles after its own (126 at a
 *   typed-speed turn's end) and returns 144 (172) after it;
 * - before a handler begins, the instruction in progress may hold it 3
 *   cycles, and an ignored bounce's INT0 22.
 * That makes 235 cycles; 320 leave 85 to spare, and the main loop more than
 * half the chip to prepare the next pass in. On simavr, columns of 250
 * cycles still keep time on every chip, and of 180 they fail. The same
 * bounds the time from the pulse to the first column when the sensor's angle
 * is not 0. */
#define DISPLAY_SHORTEST_COLUMN_CYCLES 320

#endif
