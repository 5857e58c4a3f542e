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
#define DISPLAY_TABLE_VERSION 1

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
/* 112 ... 127: zero, for later use. */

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

/* Each column edge's compare interrupt fires this many cycles ahead of the
 * edge; the handler then waits on the counter for the edge itself, so the
 * edge does not move with the interrupt's entry time. It covers the entry,
 * the handler's prologue and its check of the count, and one timer
 * overflow's handler running first. */
#define DISPLAY_LEAD_CYCLES 160

/* The shortest column the program keeps up with, measured on simavr: at an
 * index pulse, INT0's handler and the main loop's return to it take about
 * 440 cycles, the column time's computation and the next event's setting
 * about 600, and that event's compare fires the lead ahead of it; 200
 * cycles to spare. A column's own handler needs the lead and about 110
 * cycles after the edge. The same bounds the time from the pulse to the
 * picture's start when the sensor's angle is not 0. */
#define DISPLAY_SHORTEST_COLUMN_CYCLES 1400

#endif
