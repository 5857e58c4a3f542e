/* The display program for a rotating bar of seven LEDs, for the ATmega8,
 * ATmega88, ATmega168 and ATmega328P. It draws the columns of the table that
 * ledcodegen writes at DISPLAY_TABLE_ADDRESS (display_table.h); the code
 * itself never depends on the drawing.
 *
 * Wiring: the LEDs of rows 1 ... 7 (top, outermost, first) on PB4, PB3, PB2,
 * PB1, PB0, PD7 and PD6; an index sensor (Hall sensor or IR gate) pulling PD2
 * (INT0) to ground once a turn, its pull-up on.
 *
 * Timer1 counts every cycle. PB0 drives an LED, so Timer1's input capture
 * pin is taken: INT0 stamps the count instead.
 *
 * Measured mode: every falling edge at PD2 is stamped. A pass is drawn from
 * the pulse that starts it with the column time of the turn before it, which
 * the main loop works out during the pass before (so that nothing but the
 * ports and the next match is left for the pulse's handler): the turn from
 * pulse k-1 to pulse k times the pass of pulse k+1. The picture starts the
 * sensor's angle after the pulse and every column ends after its own time.
 * What a pulse does depends on the time since the last one, which the main
 * loop keeps in pulse_kind for INT0:
 * - sooner than a quarter of the last turn (a quarter of the fastest turn
 *   when the last was out of range): a bouncing sensor, ignored;
 * - a turn faster than the table allows: dark;
 * - a turn within the table's range: drawn, once the main loop has its pass
 *   ready (from a turn in range, with no pulse missed: a pulse later than one
 *   and a half turns follows a missed one, and only measures again); dark
 *   otherwise;
 * - no pulse for longer than the slowest turn (a bar turned by hand, or the
 *   first pulse after power-up or a stop): row 1 blinks for a moment, so that
 *   the builder can check the sensor by hand. INT0 lights it and the main
 *   loop ends it: no compare handler is then under way, which could hold the
 *   next pulse's stamp back (at 2000 rpm the blink ends as it comes).
 * So the first pass drawn after power-up or a gap is the third pulse's.
 *
 * Typed-speed mode: no sensor; each pass lasts exactly one turn at the typed
 * speed, the columns and then dark for the rest of the turn.
 *
 * Every edge comes from Timer1's compare A: each event of a pass is a record
 * (its distance from the event before, and the full port values it writes),
 * and the handler writes the ports and sets the next match. The handlers'
 * first parts are written in assembler, so that the cycles from a match or a
 * pulse to the port write are fixed and counted (below); the bookkeeping after
 * the write is C. */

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

/* Timer1's wraps since power-up, modulo 128, in bits 1 ... 7 of a register
 * that sbi reaches; bit 0 marks a wrap whose handler has begun but not yet
 * counted it. The ATmega8 has no GPIOR0: its EEPROM data register holds what
 * is written as long as no EEPROM write is started, and this program starts
 * none. */
#if defined(GPIOR0)
#define WRAP_COUNT GPIOR0
#else
#define WRAP_COUNT EEDR
#endif
#define WRAP_COUNTING 0

/* The 23-bit count that the wraps and Timer1 make. */
#define TICKS23_MASK 0x7FFFFFUL

/* What a pulse does (pulse_kind); bits that INT0's stub tests. */
#define PULSE_DARK 0
#define PULSE_DRAW 1  /* bit 0 */
#define PULSE_BLINK 2 /* bit 1 */
#define PULSE_DRAW_BIT 0
#define PULSE_BLINK_BIT 1

/* The pulses counted, modulo 128. */
#define PULSE_COUNT_MASK 0x7F

/* Compare A reaches an event further away than STEP_LIMIT in hops of
 * HOP_TICKS, so that every match is less than half a wrap ahead when it is
 * set (the handler tells a match left over from before by a count still
 * behind it) and the last step is never shorter than STEP_LIMIT - HOP_TICKS,
 * far more than a handler takes. */
#define STEP_LIMIT 0x7C00U
#define HOP_TICKS 0x6000U

/* Cycles from the pulse to the stamp (INT0's read of TCNT1L), and from a
 * compare match to the write of PORTB, as simavr runs them: there an
 * interrupt's entry costs no cycles, and the vector's jump takes 3 (jmp) on
 * the chips with a two-word vector table and 2 (rjmp) on the 8 KB ones; the
 * stub's instructions up to the read or the write follow. The program takes
 * both off, so that on simavr an edge comes at its time. A chip adds its
 * interrupt response, 4 cycles, to both, and to the stamp the pin's
 * synchroniser, about a cycle: there every edge timed from a stamp comes some
 * 9 cycles (0.6 us at 16 MHz) late, column 0 at the pulse 5 cycles later
 * than on simavr, the same for every edge. */
#if FLASHEND > 0x1FFF
#define VECTOR_JUMP_CYCLES 3
#else
#define VECTOR_JUMP_CYCLES 2
#endif
/* push, push, lds, lds, cpse (skipping), lds: the stamp is read in the lds's
 * second cycle. */
#define STAMP_CYCLES (VECTOR_JUMP_CYCLES + 2 + 2 + 2 + 2 + 2 + 2)
/* push, in, push, push, push, 3 lds, sub, lds, sbc, brmi, lds, sbrs
 * (skipping), lds, lds, out: the port is written in the out's cycle. */
#define MATCH_TO_PORT_CYCLES (VECTOR_JUMP_CYCLES + 2 + 1 + 2 + 2 + 2 + 6 + 1 + 2 + 1 + 1 + 2 + 2 + 2 + 2 + 1)

/* The table, read once. */
static uint8_t mode, column_count, light_at_pulse;
static uint32_t column_turn, offset_turn, fastest_turn, slowest_turn;

/* The full PORTB and PORTD values of each column in drawing order, and of
 * the dark after the last (column_count). */
struct ports {
    uint8_t b, d;
};
static struct ports columns[DISPLAY_TABLE_COLUMNS + 1];

/* One event of a pass: its distance in ticks from the event before (the
 * first: from the pulse), and the ports it writes. A distance of 0 ends the
 * pass. */
struct event {
    __uint24 distance;
    uint8_t b, d;
};

/* The columns, the dark after them, and the end. */
#define PASS_EVENTS (DISPLAY_TABLE_COLUMNS + 2)

/* Two passes: the one being drawn and the next, being prepared. INT0 draws
 * passes[current ^ 1] and makes it current. The typed-speed mode draws
 * passes[0] for ever: its first event starts the next turn's pass. */
static struct event passes[2][PASS_EVENTS];
static volatile uint8_t current;
/* The sensor check's blink: its ticks, and whether one is lit. */
static uint32_t blink_ticks;
static uint8_t blinking;

/* Compare A's walk through a pass, shared with the stub. */
volatile uint8_t next_b, next_d;   /* the ports of the event the match is set for */
volatile uint8_t event_due;        /* 1: the match is the event's; 0: a hop on the way */
static const struct event* volatile event_at; /* the event after it */
static volatile __uint24 hop_rest; /* ticks from the hop's match to the event's */

/* Typed speed: the first turn's ticks after power-up. */
#define TYPED_START_TICKS 1024

/* Typed speed: the ticks from the dark after the last column to the next
 * turn's first column, and the turn's fraction of a tick (times 256),
 * carried from turn to turn. */
static __uint24 typed_restart;
static uint8_t typed_fraction, typed_carried;

/* Set by the main loop for INT0: what a pulse now does, valid while
 * pulse_tag equals pulse_count (every pulse that is not ignored counts, so a
 * pulse makes the last setting stale: the next pulse is ignored until the
 * main loop has set it anew). */
volatile uint8_t pulse_kind, pulse_tag, pulse_count;
/* The ports INT0's stub writes at once: for a dark pulse, a drawn one (column
 * 0 when the picture starts at the pulse, else dark) and a blink. */
uint8_t pulse_ports[6];

/* INT0's stamp: Timer1's count, and the wraps and Timer1's flags with it;
 * and what the pulse did. */
volatile uint16_t stamp_low;
volatile uint8_t stamp_wraps, stamp_flags, stamp_kind;

/* The stamp's ticks to the match of an event at the pulse itself. */
#define STAMP_TO_MATCH ((uint16_t)(-(STAMP_CYCLES + MATCH_TO_PORT_CYCLES)))

static uint8_t __attribute__((noinline)) table_byte(uint8_t offset)
{
    return pgm_read_byte(display_table + offset);
}

static uint32_t __attribute__((noinline)) table_dword(uint8_t offset)
{
    return pgm_read_dword(display_table + offset);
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

/* ---------------------------------------------------------------------
 * Timer1's wraps. The handler lets every other interrupt in at once (its
 * first instruction is sei, and the one after it always runs first), so
 * that it delays a pulse's stamp or a column's edge by at most the vector's
 * jump, sei and sbi: 6 cycles. Only it writes WRAP_COUNT, with one out that
 * counts the wrap and clears the mark together. */
ISR(TIMER1_OVF_vect, ISR_NAKED)
{
    __asm__ volatile("sei\n\t"
                     "sbi %[wraps], %[counting]\n\t"
                     "push r24\n\t"
                     "in r24, __SREG__\n\t"
                     "push r24\n\t"
                     "in r24, %[wraps]\n\t" /* 2 x count + 1 */
                     "inc r24\n\t"          /* 2 x (count + 1) */
                     "out %[wraps], r24\n\t"
                     "pop r24\n\t"
                     "out __SREG__, r24\n\t"
                     "pop r24\n\t"
                     "reti\n\t" ::[wraps] "I"(_SFR_IO_ADDR(WRAP_COUNT)),
                     [counting] "I"(WRAP_COUNTING));
}

/* The wraps at a count read with the register and the flags read after it:
 * a wrap being counted, or one whose handler has not yet begun (the flag
 * set with a count past it), is in. */
static uint8_t wraps_at(uint8_t wraps, uint8_t flags, uint16_t low)
{
    uint8_t count = (wraps >> 1) + (wraps & _BV(WRAP_COUNTING));
    if ((flags & _BV(TOV1)) && low < 0x8000) ++count;
    return count;
}

static uint32_t ticks23(uint8_t wraps, uint16_t low)
{
    return ((uint32_t)wraps << 16 | low) & TICKS23_MASK;
}

/* ---------------------------------------------------------------------
 * Compare A: the events. */

static void stop_events(void)
{
    TIMER1_MASK &= ~_BV(OCIE1A);
}

/* Sets the match for an event distance ticks after the match at from. */
static inline __attribute__((always_inline)) void step_to(uint16_t from, __uint24 distance)
{
    if (distance <= STEP_LIMIT) {
        OCR1A = from + (uint16_t)distance;
        event_due = 1;
    } else {
        OCR1A = from + HOP_TICKS;
        hop_rest = distance - HOP_TICKS;
        event_due = 0;
    }
}

/* Starts the events at e, the first of them distance ticks after from. */
static inline __attribute__((always_inline)) void start_events(const struct event* e, uint16_t from)
{
    step_to(from, e->distance);
    next_b = e->b;
    next_d = e->d;
    event_at = e + 1;
    /* A match of the value before may have left its flag: the stub turns
     * it away, its count being still behind the new match. */
    TIMER1_MASK |= _BV(OCIE1A);
}

/* Handlers of their own (saving what they use, ending in reti) that no
 * vector names: the stubs jump to them. */
#pragma GCC diagnostic ignored "-Wmisspelled-isr"
void event_passed(void) __attribute__((signal, used));
void event_hop(void) __attribute__((signal, used));

/* The stub writes the ports of a due event at MATCH_TO_PORT_CYCLES after
 * its match, whatever comes after; a match whose count is still ahead is a
 * flag left from before (OCIE1A off, or the pass replaced by a pulse), and a
 * hop goes on to the event. */
ISR(TIMER1_COMPA_vect, ISR_NAKED)
{
    __asm__ volatile("push r24\n\t"
                     "in r24, __SREG__\n\t"
                     "push r24\n\t"
                     "push r25\n\t"
                     "push r26\n\t"
                     "lds r24, %[tcntl]\n\t"
                     "lds r25, %[tcnth]\n\t"
                     "lds r26, %[ocrl]\n\t"
                     "sub r24, r26\n\t"
                     "lds r26, %[ocrh]\n\t"
                     "sbc r25, r26\n\t"
                     "brmi 1f\n\t"
                     "lds r24, %[due]\n\t"
                     "sbrs r24, 0\n\t"
                     "rjmp 2f\n\t"
                     "lds r24, %[nb]\n\t"
                     "lds r25, %[nd]\n\t"
                     "out %[portb], r24\n\t"
                     "out %[portd], r25\n\t"
                     "pop r26\n\t"
                     "pop r25\n\t"
                     "pop r24\n\t"
                     "out __SREG__, r24\n\t"
                     "pop r24\n\t"
                     "rjmp event_passed\n"
                     "2:\n\t"
                     "pop r26\n\t"
                     "pop r25\n\t"
                     "pop r24\n\t"
                     "out __SREG__, r24\n\t"
                     "pop r24\n\t"
                     "rjmp event_hop\n"
                     "1:\n\t"
                     "pop r26\n\t"
                     "pop r25\n\t"
                     "pop r24\n\t"
                     "out __SREG__, r24\n\t"
                     "pop r24\n\t"
                     "reti\n\t" ::[tcntl] "n"(_SFR_MEM_ADDR(TCNT1L)),
                     [tcnth] "n"(_SFR_MEM_ADDR(TCNT1H)), [ocrl] "n"(_SFR_MEM_ADDR(OCR1AL)),
                     [ocrh] "n"(_SFR_MEM_ADDR(OCR1AH)), [due] "i"(&event_due), [nb] "i"(&next_b),
                     [nd] "i"(&next_d), [portb] "I"(_SFR_IO_ADDR(PORTB)), [portd] "I"(_SFR_IO_ADDR(PORTD)));
}

/* After a due event: the next one, or the end of the pass (in the
 * typed-speed mode, the next turn's pass). */
void event_passed(void)
{
    const struct event* e = event_at;
    __uint24 distance = e->distance;
    if (distance == 0) {
        if (mode != DISPLAY_MODE_TYPED) {
            stop_events();
            return;
        }
        e = passes[0];
        const uint16_t carried = (uint16_t)typed_carried + typed_fraction;
        typed_carried = (uint8_t)carried;
        distance = typed_restart + (carried >> 8);
    }
    step_to(OCR1A, distance);
    next_b = e->b;
    next_d = e->d;
    event_at = e + 1;
}

/* A hop on the way to a distant event. */
void event_hop(void)
{
    step_to(OCR1A, hop_rest);
}

/* ---------------------------------------------------------------------
 * INT0: the index pulse. The stub decides at once, by pulse_kind, whether
 * the pulse counts, stamps it, and writes the ports it lights with (column
 * 0 or the blink) or darkens; sensor_pulse then starts the pass's events. */
void sensor_pulse(void) __attribute__((signal, used));

ISR(INT0_vect, ISR_NAKED)
{
    __asm__ volatile("push r24\n\t"
                     "push r25\n\t"
                     "lds r24, %[tag]\n\t"
                     "lds r25, %[count]\n\t"
                     "cpse r24, r25\n\t"
                     "rjmp 9f\n\t"
                     "lds r25, %[tcntl]\n\t"
                     "lds r24, %[kind]\n\t"
                     "sbrc r24, %[blink]\n\t"
                     "rjmp 2f\n\t"
                     "sbrc r24, %[draw]\n\t"
                     "rjmp 1f\n\t"
                     "lds r24, %[ports]\n\t"
                     "out %[portb], r24\n\t"
                     "lds r24, %[ports]+1\n\t"
                     "out %[portd], r24\n\t"
                     "rjmp 3f\n"
                     "1:\n\t"
                     "lds r24, %[ports]+2\n\t"
                     "out %[portb], r24\n\t"
                     "lds r24, %[ports]+3\n\t"
                     "out %[portd], r24\n\t"
                     "rjmp 3f\n"
                     "2:\n\t"
                     "lds r24, %[ports]+4\n\t"
                     "out %[portb], r24\n\t"
                     "lds r24, %[ports]+5\n\t"
                     "out %[portd], r24\n"
                     "3:\n\t"
                     "sts %[stamp], r25\n\t"
                     "lds r25, %[tcnth]\n\t"
                     "sts %[stamp]+1, r25\n\t"
                     "in r25, %[wraps]\n\t"
                     "sts %[swraps], r25\n\t"
                     "in r25, %[flags]\n\t"
                     "sts %[sflags], r25\n\t"
                     "pop r25\n\t"
                     "pop r24\n\t"
                     "rjmp sensor_pulse\n"
                     "9:\n\t"
                     "pop r25\n\t"
                     "pop r24\n\t"
                     "reti\n\t" ::[tag] "i"(&pulse_tag),
                     [count] "i"(&pulse_count), [kind] "i"(&pulse_kind), [ports] "i"(pulse_ports),
                     [stamp] "i"(&stamp_low), [swraps] "i"(&stamp_wraps), [sflags] "i"(&stamp_flags),
                     [tcntl] "n"(_SFR_MEM_ADDR(TCNT1L)), [tcnth] "n"(_SFR_MEM_ADDR(TCNT1H)),
                     [wraps] "I"(_SFR_IO_ADDR(WRAP_COUNT)), [flags] "I"(_SFR_IO_ADDR(TIMER1_FLAGS)),
                     [portb] "I"(_SFR_IO_ADDR(PORTB)), [portd] "I"(_SFR_IO_ADDR(PORTD)), [blink] "I"(PULSE_BLINK_BIT),
                     [draw] "I"(PULSE_DRAW_BIT));
}

void sensor_pulse(void)
{
    pulse_count = (pulse_count + 1) & PULSE_COUNT_MASK;
    const uint8_t kind = pulse_kind;
    stamp_kind = kind;
    if (kind == PULSE_DRAW) {
        current ^= 1;
        start_events(passes[current], stamp_low + STAMP_TO_MATCH);
    } else {
        stop_events();
    }
}

/* ---------------------------------------------------------------------
 * The main loop's time: Timer1 and the wraps read without stopping
 * interrupts (a pulse's stamp would wait), again until two readings of the
 * count agree and no wrap came between; extended to 32 bits by counting the
 * 23-bit count's own wraps, which the loop sees far more often than every
 * 2^23 cycles. */
static uint32_t last_ticks23;
static uint32_t epoch_ticks; /* the 23-bit count's wraps, times 2^23 */

static uint32_t now_ticks(void)
{
    uint16_t low;
    uint8_t wraps, flags;
    for (;;) {
        wraps = WRAP_COUNT;
        const uint8_t l1 = TCNT1L;
        const uint8_t h1 = TCNT1H;
        flags = TIMER1_FLAGS;
        const uint8_t l2 = TCNT1L;
        const uint8_t h2 = TCNT1H;
        low = l1 | (uint16_t)h1 << 8;
        const uint16_t again = l2 | (uint16_t)h2 << 8;
        /* An interrupt between a low and a high byte may have used the
         * timer's shared high-byte register. */
        if (WRAP_COUNT == wraps && (uint16_t)(again - low) < 64) break;
    }
    const uint32_t now23 = ticks23(wraps_at(wraps, flags, low), low);
    if (now23 < last_ticks23) epoch_ticks += TICKS23_MASK + 1;
    last_ticks23 = now23;
    return epoch_ticks | now23;
}

/* ---------------------------------------------------------------------
 * The measured mode's bookkeeping, all in the main loop. */

static uint8_t seen_count;        /* the pulses taken */
static uint8_t have_last;         /* last is recent enough to time a turn */
static uint32_t last;             /* the last pulse that counted */
static uint8_t trusted;           /* the turn that ended at it was in range, no pulse missed */
static uint32_t bounce_ticks;     /* after last: sooner is a bounce */
static uint32_t draw_from;        /* after last: a pulse from here on may be drawn */
static uint32_t timeout_ticks;    /* after last (trusted): later follows a missed pulse */
static uint8_t ready;             /* passes[current ^ 1] is prepared for the next pulse */

/* The pass to prepare: the first event's time after the pulse and the
 * column's, in ticks times 256. */
static uint8_t preparing;
static uint32_t first_q8, column_q8;

static void begin_pass(uint32_t turn)
{
    column_q8 = share_of_ticks_q8(turn, column_turn);
    first_q8 = light_at_pulse ? column_q8 : share_of_ticks_q8(turn, offset_turn);
    preparing = 1;
}

/* The events of the next pass, into the pass not being drawn: each column
 * where its time rounds to, so that the rounding never adds up. */
static void __attribute__((noinline)) prepare_pass(void)
{
    struct event* e = passes[current ^ 1];
    const struct ports* p = columns + light_at_pulse;
    const struct ports* const dark = columns + column_count;
    const uint32_t column = column_q8;
    uint32_t at_q8 = first_q8 + 128;
    e->distance = at_q8 >> 8;
    for (;;) {
        e->b = p->b;
        e->d = p->d;
        ++e;
        if (p++ == dark) break;
        const uint32_t next_q8 = at_q8 + column;
        e->distance = (__uint24)(next_q8 >> 8) - (__uint24)(at_q8 >> 8);
        at_q8 = next_q8;
    }
    e->distance = 0;
    preparing = 0;
    ready = 1;
}

/* The pulse INT0 last counted: its time and the turn it ends. */
static void take_pulse(void)
{
    uint8_t count;
    uint16_t low;
    uint8_t wraps, flags, kind;
    do {
        count = pulse_count;
        low = stamp_low;
        wraps = stamp_wraps;
        flags = stamp_flags;
        kind = stamp_kind;
    } while (count != pulse_count);
    blinking = kind == PULSE_BLINK;
    seen_count = count;
    const uint32_t now = now_ticks();
    const uint32_t time = now - ((last_ticks23 - ticks23(wraps_at(wraps, flags, low), low)) & TICKS23_MASK);
    const uint32_t turn = time - last;
    const uint8_t in_range = have_last && turn >= fastest_turn && turn <= slowest_turn;
    const uint8_t missed = trusted && turn > timeout_ticks;
    trusted = in_range && !missed;
    bounce_ticks = (trusted ? turn : fastest_turn) >> 2;
    draw_from = bounce_ticks > fastest_turn ? bounce_ticks : fastest_turn;
    timeout_ticks = turn + turn / 2;
    last = time;
    have_last = 1;
    ready = 0;
    preparing = 0;
    if (trusted) begin_pass(turn);
}

/* What a pulse would do at since ticks after last; 0xFF: it would be a
 * bounce. */
#define PULSE_IGNORED 0xFF

static uint8_t kind_at(uint32_t since)
{
    if (!have_last || since > slowest_turn) return PULSE_BLINK;
    if (since < bounce_ticks) return PULSE_IGNORED;
    if (since < draw_from || (trusted && since > timeout_ticks) || !ready) return PULSE_DARK;
    return PULSE_DRAW;
}

/* The first time after since (ticks after last) at which kind_at may
 * change. */
static uint32_t next_change(uint32_t since)
{
    if (since < bounce_ticks) return bounce_ticks;
    if (since < draw_from) return draw_from;
    if (trusted && since <= timeout_ticks) return timeout_ticks + 1;
    return slowest_turn + 1;
}

/* Tells INT0, the kind first: a pulse between the two writes finds the tag
 * of this same count (and so the new kind) or a stale one. */
static void offer(uint8_t kind)
{
    if (kind == PULSE_IGNORED) return; /* the tag is stale since the pulse */
    pulse_kind = kind;
    pulse_tag = seen_count;
}

/* Darkens the blink, unless a pulse has come since and written its own
 * ports: with interrupts off for the check and the two writes, the only
 * place after start-up where they are (some 8 cycles, once a blink). */
static void end_blink(void)
{
    const uint8_t b = columns[column_count].b, d = columns[column_count].d;
    cli();
    if (pulse_count == seen_count) {
        PORTB = b;
        PORTD = d;
    }
    sei();
    blinking = 0;
}

/* Timer1's count, read twice until the two agree (a handler between the
 * low and the high byte may have used the timer's shared high-byte
 * register). */
static uint16_t timer_now(void)
{
    for (;;) {
        const uint8_t l1 = TCNT1L;
        const uint8_t h1 = TCNT1H;
        const uint8_t l2 = TCNT1L;
        const uint8_t h2 = TCNT1H;
        const uint16_t first = l1 | (uint16_t)h1 << 8, second = l2 | (uint16_t)h2 << 8;
        if ((uint16_t)(second - first) < 16) return second;
    }
}

/* Ticks before a change of the pulse kind from which the loop waits on
 * Timer1 for it and offers the kind after it at once (so the kind changes
 * some 30 cycles after its time, a handler or two between aside): more than a
 * look at the time and the kind takes. And the ticks a change must be away
 * for a pass to be prepared first: the preparation takes some 1200 cycles for
 * 40 columns, and the columns being drawn may take half the chip. */
#define QUIET_TICKS 1000
#define PREPARE_TICKS 4000

static void follow_pulses(void)
{
    for (;;) {
        if (pulse_count != seen_count) take_pulse();
        const uint32_t now = now_ticks();
        if (have_last && now - last > slowest_turn) {
            /* too long ago to time a turn: the next pulse checks the sensor */
            have_last = 0;
            trusted = 0;
            preparing = 0;
            ready = 0;
        }
        const uint32_t since = now - last;
        offer(kind_at(since));
        if (!have_last) continue;
        if (blinking && since >= blink_ticks) end_blink();
        uint32_t change = next_change(since);
        uint8_t blink_ends = 0;
        if (blinking && blink_ticks <= change) {
            change = blink_ticks;
            blink_ends = 1;
        }
        if (change - since < QUIET_TICKS) {
            /* the blink from the pulse itself, not from its stamp */
            const uint16_t at = (uint16_t)(last + change - (blink_ends ? STAMP_CYCLES : 0));
            const uint8_t after = kind_at(change);
            while ((int16_t)(timer_now() - at) < 0 && pulse_count == seen_count) {
            }
            if (blink_ends) end_blink();
            else if (pulse_count == seen_count) offer(after);
        } else if (preparing && change - since > PREPARE_TICKS) {
            prepare_pass();
        }
    }
}

/* ---------------------------------------------------------------------
 * Start-up. */

static void read_columns(void)
{
    const uint8_t reversed = table_byte(DISPLAY_AT_FLAGS) & DISPLAY_FLAG_REVERSED;
    const uint8_t b = PORTB & ~DISPLAY_LEDS_B, d = PORTD & ~DISPLAY_LEDS_D;
    for (uint8_t k = 0; k < column_count; ++k) {
        const uint8_t at = reversed ? column_count - 1 - k : k;
        columns[k].b = b | table_byte(DISPLAY_AT_PORT_B + at);
        columns[k].d = d | table_byte(DISPLAY_AT_PORT_D + at);
    }
    columns[column_count] = (struct ports){b, d};
}

static uint8_t read_table(void)
{
    if (table_byte(DISPLAY_AT_MAGIC) != DISPLAY_TABLE_MAGIC_0 ||
        table_byte(DISPLAY_AT_MAGIC + 1) != DISPLAY_TABLE_MAGIC_1 ||
        table_byte(DISPLAY_AT_MAGIC + 2) != DISPLAY_TABLE_MAGIC_2 ||
        table_byte(DISPLAY_AT_MAGIC + 3) != DISPLAY_TABLE_VERSION)
        return 0;
    mode = table_byte(DISPLAY_AT_MODE);
    column_count = table_byte(DISPLAY_AT_COLUMN_COUNT);
    if (column_count == 0 || column_count > DISPLAY_TABLE_COLUMNS) return 0;
    column_turn = table_dword(DISPLAY_AT_COLUMN_TURN);
    offset_turn = table_dword(DISPLAY_AT_OFFSET_TURN);
    fastest_turn = table_dword(DISPLAY_AT_FASTEST_TURN);
    slowest_turn = table_dword(DISPLAY_AT_SLOWEST_TURN);
    light_at_pulse = offset_turn == 0;
    read_columns();
    return 1;
}

/* The typed-speed mode's pass, for ever: column 0 starts each turn. */
static void start_typed_speed(void)
{
    const uint32_t column = table_dword(DISPLAY_AT_TYPED_COLUMN);
    const uint32_t turn = table_dword(DISPLAY_AT_TYPED_TURN);
    __uint24 previous = 0;
    for (uint8_t k = 1; k <= column_count; ++k) {
        const __uint24 at = ((uint32_t)k * column + 128) >> 8;
        passes[0][k] = (struct event){at - previous, columns[k].b, columns[k].d};
        previous = at;
    }
    passes[0][column_count + 1].distance = 0;
    typed_restart = (turn >> 8) - previous;
    if (typed_restart < DISPLAY_SHORTEST_COLUMN_CYCLES) {
        /* The drawing fills the turn: its last column runs into the next
         * turn's first. */
        typed_restart += passes[0][column_count].distance;
        passes[0][column_count].distance = 0;
    }
    /* the first turn a moment after power-up */
    passes[0][0] = (struct event){TYPED_START_TICKS, columns[0].b, columns[0].d};
    typed_fraction = (uint8_t)turn;
    start_events(passes[0], TCNT1);
}

static void start_measured(void)
{
    const uint8_t dark_b = columns[column_count].b, dark_d = columns[column_count].d;
    pulse_ports[0] = dark_b;
    pulse_ports[1] = dark_d;
    pulse_ports[2] = light_at_pulse ? columns[0].b : dark_b;
    pulse_ports[3] = light_at_pulse ? columns[0].d : dark_d;
    /* Row 1, the top and outermost LED: the first one wired, and the one
     * seen best while the bar is turned by hand. */
    pulse_ports[4] = dark_b | _BV(PB4);
    pulse_ports[5] = dark_d;
    blink_ticks = table_dword(DISPLAY_AT_BLINK_TICKS);
    pulse_kind = PULSE_BLINK;
    pulse_tag = pulse_count;
    SENSOR_EDGE = (SENSOR_EDGE & ~(_BV(ISC01) | _BV(ISC00))) | _BV(ISC01);
    SENSOR_MASK |= _BV(INT0);
}

int main(void)
{
    DDRB |= DISPLAY_LEDS_B;
    DDRD |= DISPLAY_LEDS_D;
    PORTD |= DISPLAY_SENSOR_D;
    TCCR1A = 0;
    TCCR1B = _BV(CS10);
    WRAP_COUNT = 0; /* a bootloader may have left it written */
    TIMER1_MASK = _BV(TOIE1);
    const uint8_t usable = read_table();
    if (usable && mode == DISPLAY_MODE_TYPED) start_typed_speed();
    if (usable && mode != DISPLAY_MODE_TYPED) start_measured();
    sei();
    if (usable && mode != DISPLAY_MODE_TYPED) follow_pulses();
    for (;;) {
    }
}
