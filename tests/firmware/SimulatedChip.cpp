/*
 * Wraps a simavr chip for tests. Either constructor makes the chip, loads its program and only
 * then attaches the pin watch; the caller then alternates running to a time with moving the index
 * pin, and reads back the recorded cycles.
 */
#include "SimulatedChip.h"

#include <sim_avr.h>
#include <sim_elf.h>
#include <sim_interrupts.h>

#include <stdexcept>

namespace {

constexpr double kMicrosecondsPerSecond = 1e6;

} // namespace

SimulatedChip::SimulatedChip(const std::filesystem::path& elf, const std::string& mmcu, std::uint32_t clockHz)
    : clockHz_(clockHz)
{
    elf_firmware_t firmware{};
    if (elf_read_firmware(elf.c_str(), &firmware) != 0) throw std::runtime_error("simavr cannot read " + elf.string());
    makeChip(mmcu);
    avr_load_firmware(avr_, &firmware);
    // Set again because loading may take a frequency from the ELF's own data.
    avr_->frequency = clockHz_;
    watchPins();
}

SimulatedChip::SimulatedChip(const std::vector<std::uint8_t>& flash, const std::string& mmcu, std::uint32_t clockHz)
    : clockHz_(clockHz)
{
    makeChip(mmcu);
    std::vector<std::uint8_t> code = flash;
    avr_loadcode(avr_, code.data(), static_cast<std::uint32_t>(code.size()), 0);
    watchPins();
}

void SimulatedChip::makeChip(const std::string& mmcu)
{
    avr_ = avr_make_mcu_by_name(mmcu.c_str());
    if (avr_ == nullptr) throw std::runtime_error("simavr knows no " + mmcu);
    avr_init(avr_);
    avr_->frequency = clockHz_;
}

void SimulatedChip::watchPins()
{
    // The watch registers with the chip's IRQs, so the chip must already be initialised.
    pins_.emplace(avr_);
    setIndexPin(true);
}

// The body runs before pins_ is destroyed, so the watch outlasts the terminated chip.
SimulatedChip::~SimulatedChip()
{
    avr_terminate(avr_);
}

void SimulatedChip::runUntil(double microseconds)
{
    // Time since reset, not a duration: 10 µs at 16 MHz is cycle 160, and a target already passed
    // runs nothing.
    const auto target = static_cast<avr_cycle_count_t>(microseconds * clockHz_ / kMicrosecondsPerSecond);
    // Whole steps only, so the chip may end slightly past the target.
    while (avr_->cycle < target) {
        const int state = avr_run(avr_);
        if (state == cpu_Done || state == cpu_Crashed) throw std::runtime_error("the program stopped");
    }
}

void SimulatedChip::setIndexPin(bool high)
{
    ::setIndexPin(avr_, high);
}

void SimulatedChip::watchInterrupt(int vector)
{
    avr_irq_t* pending = avr_get_interrupt_irq(avr_, static_cast<std::uint8_t>(vector)) + AVR_INT_IRQ_PENDING;
    avr_irq_register_notify(pending, onInterrupt, this);
}

void SimulatedChip::onInterrupt(avr_irq_t*, std::uint32_t value, void* param)
{
    auto* chip = static_cast<SimulatedChip*>(param);
    // The IRQ also reports the pending flag being cleared, with value 0, which is not counted.
    if (value != 0) chip->interrupts_.push_back(chip->avr_->cycle);
}

double SimulatedChip::microsecondsOf(std::uint64_t cycle) const
{
    return static_cast<double>(cycle) * kMicrosecondsPerSecond / clockHz_;
}

std::uint64_t SimulatedChip::cycle() const
{
    return avr_->cycle;
}
