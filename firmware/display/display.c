/* The display program for a rotating bar of seven LEDs, for the ATmega8,
 * ATmega88, ATmega168 and ATmega328P. It draws the columns of the table that
 * ledcodegen writes at DISPLAY_TABLE_ADDRESS (display_table.h); the code
 * itself never depends on the drawing.
 *
 * Wiring: the LEDs of rows 1 ... 7 (top, outermost, first) on PB4, PB3, PB2,
 * PB1, PB0, PD7 and PD6; an index sensor (Hall sensor or IR gate) pulling PD2
 * (INT0) to ground once a turn, its pull-up on.
 *
 * Timer1 counts every cycle; its overflows extend the count to 32 bits in
 * software. PB0 drives an LED, so Timer1's input capture pin is taken: INT0
 * stamps the count instead.
 *
 * Measured mode: every falling edge at PD2 is stamped, and the turn between
 * the last two stamps gives the column time: the turn's period times the
 * column's angle over 360 degrees. The picture starts the sensor's angle
 * after the pulse and every column ends after its own time. It stays dark
 * until it has one whole turn, ignores a pulse that comes sooner than a
 * quarter of the last turn (a bouncing sensor), and goes dark when the turn is
 * shorter or longer than the table allows, or when no pulse comes for one and
 * a half turns; the turn after such a gap only measures again, so a missed
 * pulse never stretches the picture.
 *
 * Typed-speed mode: no sensor; each pass lasts exactly one turn at the typed
 * speed, the columns and then dark for the rest of the turn.
 *
 * Every column edge comes from Timer1's compare interrupt, which fires
 * DISPLAY_LEAD_CYCLES early and then waits on the counter for the edge. */

#include "display_table.h"

#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/pgmspace.h>
#include <stdint.h>

#ifndef DISPLAY_TABLE_BYTES
#define DISPLAY_TABLE_BYTES 0 /* the tool writes the table into the built image */
#endif

const uint8_t display_table[DISPLAY_TABLE_SIZE] __attribute__((section(".displaytable"), used)) = {
    DISPLAY_TABLE_BYTES};

/* The ATmega8 names its interrupt registers as the older chips do. */
#if defined(TIMSK1)
#define TIMER1_MASK TIMSK1
#define TIMER1_FLAGS TIFR1
#define SENSOR_MASK EIMSK
#define SENSOR_EDGE EICRA
#else
#define TIMER1_MASK TIMSK
#define TIMER1_FLAGS TIFR
#define SENSOR_MASK GICR
#define SENSOR_EDGE MCUCR
#endif

/* A pulse sooner than this share of the last turn (a quarter, so more than
 * the first fifth) after the last one is a bounce. */
#define BOUNCE_SHIFT 2
/* Overflows without a pulse after which the last stamp is too old to time a
 * turn: 255 overflows are over 16 million cycles, longer than any turn the
 * table allows at any clock, and far short of the 32-bit count's wrap. */
#define STALE_OVERFLOWS 255

/* The table, read once. */
static uint8_t mode, reversed, column_count;
static uint32_t column_turn, offset_turn, fastest_turn, slowest_turn;

/* The count's upper 16 bits, and overflows since the last pulse. */
static volatile uint16_t overflow_count;
static volatile uint8_t idle_overflows;

/* The index pulses. */
static volatile uint8_t have_reference;   /* last_pulse times the next turn */
static volatile uint32_t last_pulse;
static volatile uint32_t bounce_ticks;
static volatile uint32_t lit_from, lit_span; /* the turns that light the next pass: lit_from + 0 ... lit_span */
static volatile uint8_t pulse_pending;    /* a turn for the main loop to set up */
static volatile uint32_t pulse_time, pulse_period;
static uint8_t light_at_pulse, first_b, first_d;

/* The pass in progress: event k < column_count lights column k, event
 * column_count ends the last column, event column_count + 1 ends the turn
 * (measured: the timeout; typed speed: the next pass starts). */
static volatile uint32_t pass_start;      /* ticks */
static volatile uint32_t column_ticks_q8; /* a column's ticks, times 256 */
static volatile uint32_t edge_q8;         /* the next edge after pass_start, ticks times 256 */
static volatile uint32_t turn_end;        /* ticks after pass_start */
static volatile uint32_t typed_turn_q8;
static volatile uint8_t typed_turn_fraction;
static volatile uint8_t event;
static volatile uint32_t event_time;
static volatile uint8_t event_b, event_d;

static uint8_t __attribute__((noinline)) table_byte(uint8_t offset)
{
    return pgm_read_byte(display_table + offset);
}

static uint32_t __attribute__((noinline)) table_dword(uint8_t offset)
{
    return pgm_read_dword(display_table + offset);
}

static uint8_t column_bits(uint8_t port_offset, uint8_t k)
{
    return table_byte(port_offset + (reversed ? column_count - 1 - k : k));
}

/* The 32-bit count; interrupts off. An overflow whose interrupt is still
 * pending belongs to a count that has already wrapped. */
static uint32_t now_ticks(void)
{
    uint16_t low = TCNT1;
    uint16_t high = overflow_count;
    if ((TIMER1_FLAGS & _BV(TOV1)) && low < 0x8000) ++high;
    return ((uint32_t)high << 16) | low;
}

/* A 16 by 16-bit product, which the hardware multiplier gives at once. */
static inline uint32_t product16(uint16_t a, uint16_t b)
{
    return (uint32_t)a * b;
}

/* ticks times share (times 2^24) over 2^24, times 256: four 16-bit
 * products, since 23-bit ticks and 25-bit shares need no 64-bit one. */
static uint32_t share_of_ticks_q8(uint32_t ticks, uint32_t share)
{
    const uint16_t th = ticks >> 16, tl = ticks, sh = share >> 16, sl = share;
    return (product16(th, sh) << 16) + product16(th, sl) + product16(tl, sh) + (product16(tl, sl) >> 16);
}

static void set_leds(uint8_t b, uint8_t d)
{
    PORTB = (PORTB & ~DISPLAY_LEDS_B) | b;
    PORTD = (PORTD & ~DISPLAY_LEDS_D) | d;
}

static void stop_events(void)
{
    TIMER1_MASK &= ~_BV(OCIE1A);
}

/* Sets the next event at time; true when it is too close for its compare
 * interrupt, so that the caller waits for it at once. */
static uint8_t schedule(uint32_t time)
{
    event_time = time;
    /* A match left pending from before is let through: the handler's
     * check of the count turns it away. (Writing the flag would clear a
     * pending overflow on simavr.) */
    OCR1A = (uint16_t)(time - DISPLAY_LEAD_CYCLES);
    TIMER1_MASK |= _BV(OCIE1A);
    return (int32_t)(time - now_ticks()) < DISPLAY_LEAD_CYCLES + 32;
}

/* Prepares event k of the pass; returns as schedule does. */
static uint8_t prepare(uint8_t k)
{
    event = k;
    if (k < column_count) {
        event_b = column_bits(DISPLAY_AT_PORT_B, k);
        event_d = column_bits(DISPLAY_AT_PORT_D, k);
        return schedule(pass_start + (edge_q8 >> 8));
    }
    event_b = 0;
    event_d = 0;
    if (k == column_count) return schedule(pass_start + (edge_q8 >> 8));
    return schedule(pass_start + turn_end);
}

/* Runs the prepared event at its time, and the ones after it that are too
 * close for an interrupt of their own; interrupts off. */
static void run_events(void)
{
    for (;;) {
        /* The ports' new values first, so that the writes follow the wait at once. */
        const uint16_t edge = (uint16_t)event_time;
        const uint8_t b = (PORTB & ~DISPLAY_LEDS_B) | event_b;
        const uint8_t d = (PORTD & ~DISPLAY_LEDS_D) | event_d;
        while ((int16_t)(TCNT1 - edge) < 0) {
        }
        PORTB = b;
        PORTD = d;
        const uint8_t k = event;
        uint8_t close;
        if (k < column_count) {
            edge_q8 += column_ticks_q8;
            close = prepare(k + 1);
        } else if (k == column_count) {
            close = prepare(k + 1);
        } else if (mode == DISPLAY_MODE_TYPED) {
            /* the next pass, one typed turn after this one, its fraction carried */
            uint32_t turn = typed_turn_q8;
            uint16_t fraction = typed_turn_fraction + (uint8_t)turn;
            pass_start += (turn >> 8) + (fraction >> 8);
            typed_turn_fraction = (uint8_t)fraction;
            edge_q8 = 0;
            close = prepare(0);
        } else {
            /* no pulse for too long: the next pulse only measures again */
            have_reference = 0;
            stop_events();
            return;
        }
        if (!close) return;
    }
}

ISR(TIMER1_COMPA_vect)
{
    /* A match of the low 16 bits a whole wrap (or more) before the event. */
    if ((int32_t)(event_time - now_ticks()) > 2 * DISPLAY_LEAD_CYCLES) return;
    run_events();
}

ISR(TIMER1_OVF_vect)
{
    ++overflow_count;
    if (idle_overflows != STALE_OVERFLOWS) ++idle_overflows;
}

/* The turns after which a pulse lights the next pass: from the longer of
 * the bounce limit and the fastest turn up to the slowest. */
static void set_lit_turns(void)
{
    const uint32_t from = bounce_ticks > fastest_turn ? bounce_ticks : fastest_turn;
    lit_from = from;
    lit_span = from <= slowest_turn ? slowest_turn - from : 0;
}

/* The index pulse's count, read by the first instructions of INT0's
 * handler, before the prologue of the handler's body: so the stamp lags the
 * edge by the interrupt's entry and four cycles, whatever the body's code. */
volatile uint8_t stamp_low, stamp_high, stamp_flags;

/* A handler of its own (saving what it uses, ending in reti) that no vector
 * names: the stub above jumps to it. */
#pragma GCC diagnostic ignored "-Wmisspelled-isr"
void sensor_pulse(void) __attribute__((signal, used));

ISR(INT0_vect, ISR_NAKED)
{
    __asm__ volatile("push r24\n\t"
                     "lds r24, %[low]\n\t"
                     "sts stamp_low, r24\n\t"
                     "lds r24, %[high]\n\t"
                     "sts stamp_high, r24\n\t"
                     "lds r24, %[flags]\n\t"
                     "sts stamp_flags, r24\n\t"
                     "pop r24\n\t"
                     "rjmp sensor_pulse\n\t" ::[low] "n"(_SFR_MEM_ADDR(TCNT1L)),
                     [high] "n"(_SFR_MEM_ADDR(TCNT1H)), [flags] "n"(_SFR_MEM_ADDR(TIMER1_FLAGS)));
}

/* The rest of INT0's handler: the stamp in 32 bits, then a bounce is
 * ignored, and a turn outside the table's limits darkens the LEDs. */
void sensor_pulse(void)
{
    const uint16_t low = stamp_low | (uint16_t)stamp_high << 8;
    uint16_t high = overflow_count;
    if ((stamp_flags & _BV(TOV1)) && low < 0x8000) ++high;
    const uint32_t time = ((uint32_t)high << 16) | low;
    uint32_t period = time - last_pulse;
    /* Column 0 first, when the picture starts at the pulse: the judgement
     * below would delay it. */
    if (light_at_pulse && have_reference && period - lit_from <= lit_span) set_leds(first_b, first_d);
    if (have_reference && period < bounce_ticks) return;
    if (!have_reference || idle_overflows == STALE_OVERFLOWS) period = 0;
    idle_overflows = 0;
    last_pulse = time;
    have_reference = 1;
    stop_events();
    if (period >= fastest_turn && period <= slowest_turn) {
        bounce_ticks = period >> BOUNCE_SHIFT;
        pulse_time = time;
        pulse_period = period;
        pulse_pending = 1;
    } else {
        set_leds(0, 0);
        bounce_ticks = fastest_turn >> BOUNCE_SHIFT;
    }
    set_lit_turns();
}

static uint8_t read_table(void)
{
    if (table_byte(DISPLAY_AT_MAGIC) != DISPLAY_TABLE_MAGIC_0 ||
        table_byte(DISPLAY_AT_MAGIC + 1) != DISPLAY_TABLE_MAGIC_1 ||
        table_byte(DISPLAY_AT_MAGIC + 2) != DISPLAY_TABLE_MAGIC_2 ||
        table_byte(DISPLAY_AT_MAGIC + 3) != DISPLAY_TABLE_VERSION)
        return 0;
    mode = table_byte(DISPLAY_AT_MODE);
    reversed = table_byte(DISPLAY_AT_FLAGS) & DISPLAY_FLAG_REVERSED;
    column_count = table_byte(DISPLAY_AT_COLUMN_COUNT);
    column_turn = table_dword(DISPLAY_AT_COLUMN_TURN);
    offset_turn = table_dword(DISPLAY_AT_OFFSET_TURN);
    fastest_turn = table_dword(DISPLAY_AT_FASTEST_TURN);
    slowest_turn = table_dword(DISPLAY_AT_SLOWEST_TURN);
    column_ticks_q8 = table_dword(DISPLAY_AT_TYPED_COLUMN);
    typed_turn_q8 = table_dword(DISPLAY_AT_TYPED_TURN);
    if (column_count == 0 || column_count > DISPLAY_TABLE_COLUMNS) return 0;
    first_b = column_bits(DISPLAY_AT_PORT_B, 0);
    first_d = column_bits(DISPLAY_AT_PORT_D, 0);
    light_at_pulse = offset_turn == 0;
    bounce_ticks = fastest_turn >> BOUNCE_SHIFT;
    set_lit_turns();
    return 1;
}

/* Sets up the pass of the pulse at pulse_time: the column time from its
 * turn, the first event, and the timeout. */
static void start_measured_pass(void)
{
    cli();
    const uint32_t start = pulse_time, period = pulse_period;
    pulse_pending = 0;
    sei();
    const uint32_t column = share_of_ticks_q8(period, column_turn);
    const uint32_t offset = light_at_pulse ? 0 : share_of_ticks_q8(period, offset_turn);
    /* No pulse for one and a half turns means a missed pulse or a stopped
     * motor: far more than any motor slows in one turn, and short of two
     * turns, so that a single missed pulse is caught. */
    const uint32_t timeout = period + period / 2;
    cli();
    if (!pulse_pending && last_pulse == start) {
        pass_start = start;
        column_ticks_q8 = column;
        turn_end = timeout;
        edge_q8 = offset;
        uint8_t first = 0;
        if (light_at_pulse) {
            /* column 0 went on with the pulse */
            edge_q8 += column;
            first = 1;
        }
        if (prepare(first)) run_events();
    }
    sei();
}

int main(void)
{
    DDRB |= DISPLAY_LEDS_B;
    DDRD |= DISPLAY_LEDS_D;
    PORTD |= DISPLAY_SENSOR_D;
    TCCR1A = 0;
    TCCR1B = _BV(CS10);
    TIMER1_MASK = _BV(TOIE1);
    if (read_table()) {
        if (mode == DISPLAY_MODE_TYPED) {
            cli();
            pass_start = now_ticks() + 4 * DISPLAY_LEAD_CYCLES;
            edge_q8 = 0;
            if (prepare(0)) run_events();
        } else {
            SENSOR_EDGE = (SENSOR_EDGE & ~(_BV(ISC01) | _BV(ISC00))) | _BV(ISC01);
            SENSOR_MASK |= _BV(INT0);
        }
    }
    sei();
    for (;;) {
        if (pulse_pending) start_measured_pass();
    }
}
