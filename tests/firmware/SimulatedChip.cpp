#include "SimulatedChip.h"

#include "core/firmware/LedPins.h"

#include <avr_ioport.h>
#include <sim_avr.h>
#include <sim_elf.h>
#include <sim_irq.h>

#include <array>
#include <stdexcept>

namespace {

constexpr double kMicrosecondsPerSecond = 1e6;

struct PinWatch {
    SimulatedChip* chip;
    int row;
};

// One watch a row, alive as long as any chip: simavr keeps the pointer.
std::array<PinWatch, led::kLedPins.size()>& watches()
{
    static std::array<PinWatch, led::kLedPins.size()> all{};
    return all;
}

void onPinChange(avr_irq_t*, uint32_t value, void* param)
{
    const auto* watch = static_cast<const PinWatch*>(param);
    watch->chip->record(watch->row, value != 0);
}

} // namespace

SimulatedChip::SimulatedChip(const std::filesystem::path& elf, const std::string& mmcu, std::uint32_t clockHz)
    : clockHz_(clockHz)
{
    elf_firmware_t firmware{};
    if (elf_read_firmware(elf.c_str(), &firmware) != 0) throw std::runtime_error("simavr cannot read " + elf.string());
    makeChip(mmcu);
    avr_load_firmware(avr_, &firmware);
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
    for (std::size_t row = 0; row < led::kLedPins.size(); ++row) {
        watches()[row] = {this, static_cast<int>(row)};
        const led::LedPin& pin = led::kLedPins[row];
        avr_irq_t* irq = avr_io_getirq(avr_, AVR_IOCTL_IOPORT_GETIRQ(pin.port), pin.bit);
        avr_irq_register_notify(irq, onPinChange, &watches()[row]);
    }
    setIndexPin(true);
}

SimulatedChip::~SimulatedChip()
{
    avr_terminate(avr_);
}

void SimulatedChip::runUntil(double microseconds)
{
    const auto target = static_cast<avr_cycle_count_t>(microseconds * clockHz_ / kMicrosecondsPerSecond);
    while (avr_->cycle < target) {
        const int state = avr_run(avr_);
        if (state == cpu_Done || state == cpu_Crashed) throw std::runtime_error("the program stopped");
    }
}

void SimulatedChip::setIndexPin(bool high)
{
    // The pin's outside level too: simavr drives an input with its pull-up
    // back high at every write of its port otherwise, ending the pulse early.
    avr_ioport_external_t outside{};
    outside.name = static_cast<unsigned long>(led::kIndexPin.port);
    outside.mask = 1U << led::kIndexPin.bit;
    outside.value = high ? outside.mask : 0U;
    avr_ioctl(avr_, AVR_IOCTL_IOPORT_SET_EXTERNAL(led::kIndexPin.port), &outside);
    avr_raise_irq(avr_io_getirq(avr_, AVR_IOCTL_IOPORT_GETIRQ(led::kIndexPin.port), led::kIndexPin.bit), high ? 1 : 0);
}

double SimulatedChip::microsecondsOf(std::uint64_t cycle) const
{
    return static_cast<double>(cycle) * kMicrosecondsPerSecond / clockHz_;
}

std::uint64_t SimulatedChip::cycle() const
{
    return avr_->cycle;
}

void SimulatedChip::record(int row, bool lit)
{
    if (lit_[row] == lit) return;
    lit_[row] = lit;
    changes_.push_back({row, lit, avr_->cycle});
}
