/*
 * Pin levels reach this code through simavr's IRQ callbacks: a static handler passes each to its
 * watch, which stores real changes stamped with the chip's cycle. The index input goes the other
 * way, from the caller into the chip.
 */
#include "LedPinWatch.h"

#include "core/firmware/LedPins.h"

extern "C" {
#include <avr_ioport.h>
#include <sim_avr.h>
#include <sim_irq.h>
}

// The header fixes rows_ and lit_ at seven entries, so a longer table would index past them.
static_assert(led::kLedPins.size() == 7);

LedPinWatch::LedPinWatch(avr_t* avr) : avr_(avr)
{
    for (std::size_t row = 0; row < led::kLedPins.size(); ++row) {
        // simavr keeps this entry's address as the callback's param, so it has to live in a
        // member.
        rows_[row] = {this, static_cast<int>(row)};
        const led::LedPin& pin = led::kLedPins[row];
        avr_irq_t* irq = avr_io_getirq(avr_, AVR_IOCTL_IOPORT_GETIRQ(pin.port), pin.bit);
        avr_irq_register_notify(irq, onPinChange, &rows_[row]);
    }
}

void LedPinWatch::onPinChange(avr_irq_t*, std::uint32_t value, void* param)
{
    const auto* row = static_cast<const Row*>(param);
    row->watch->record(row->row, value != 0);
}

void LedPinWatch::record(int row, bool lit)
{
    // lit_ starts all false, so a first low level records nothing.
    if (lit_[row] == lit) return;
    lit_[row] = lit;
    changes_.push_back({row, lit, avr_->cycle});
}

void setIndexPin(avr_t* avr, bool high)
{
    // The pin's outside level too: simavr drives an input with its pull-up
    // back high at every write of its port otherwise, ending the pulse early.
    avr_ioport_external_t outside{};
    outside.name = static_cast<unsigned long>(led::kIndexPin.port);
    outside.mask = 1U << led::kIndexPin.bit;
    outside.value = high ? outside.mask : 0U;
    avr_ioctl(avr, AVR_IOCTL_IOPORT_SET_EXTERNAL(led::kIndexPin.port), &outside);
    avr_raise_irq(avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ(led::kIndexPin.port), led::kIndexPin.bit), high ? 1 : 0);
}
