#pragma once
// A firmware .elf running on simavr, with every change of the seven LED pins
// recorded at the cycle it happened (since reset), and the index sensor's
// input (PD2, INT0) driven from the test.

#include "LedPinWatch.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct avr_t;
struct avr_irq_t;

class SimulatedChip {
public:
    // Throws std::runtime_error when simavr cannot load the file or knows no such chip.
    SimulatedChip(const std::filesystem::path& elf, const std::string& mmcu, std::uint32_t clockHz);
    // The same for a flash image from address 0, as a programmer writes a .hex.
    SimulatedChip(const std::vector<std::uint8_t>& flash, const std::string& mmcu, std::uint32_t clockHz);
    ~SimulatedChip();
    SimulatedChip(const SimulatedChip&) = delete;
    SimulatedChip& operator=(const SimulatedChip&) = delete;

    // Runs the program up to the given time since reset. Throws
    // std::runtime_error when the program stops or crashes.
    void runUntil(double microseconds);
    // Drives PD2 from outside, as a Hall sensor pulling it low would.
    void setIndexPin(bool high);

    // From now on records the cycles at which the interrupt vector becomes
    // pending (as Timer1's overflow does at each wrap).
    void watchInterrupt(int vector);
    const std::vector<std::uint64_t>& interruptCycles() const { return interrupts_; }

    double microsecondsOf(std::uint64_t cycle) const;
    std::uint64_t cycle() const;
    const std::vector<PinChange>& changes() const { return pins_->changes(); }

private:
    void makeChip(const std::string& mmcu);
    void watchPins();

    static void onInterrupt(avr_irq_t* irq, std::uint32_t value, void* param);

    avr_t* avr_ = nullptr;
    std::vector<std::uint64_t> interrupts_;
    std::uint32_t clockHz_;
    std::optional<LedPinWatch> pins_;
};
