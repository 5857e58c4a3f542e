#pragma once
// The display's wiring on a simavr chip: every change of the seven LED pins
// recorded at the cycle it happened, and the index sensor's input (PD2,
// INT0) driven from outside. Shared by the in-process chip of the tests
// (SimulatedChip) and the simulated Uno.

#include <array>
#include <cstdint>
#include <vector>

struct avr_t;
struct avr_irq_t;

struct PinChange {
    int row;             // 0 (top) ... 6
    bool lit;
    std::uint64_t cycle; // the chip's cycle count
};

class LedPinWatch {
public:
    // Watches the chip's LED pins from now on; the chip must outlive the
    // watch's use, and the watch the chip's (simavr keeps its address).
    explicit LedPinWatch(avr_t* avr);
    LedPinWatch(const LedPinWatch&) = delete;
    LedPinWatch& operator=(const LedPinWatch&) = delete;

    const std::vector<PinChange>& changes() const { return changes_; }
    // Forgets the changes so far, for a record that starts later.
    void clear() { changes_.clear(); }

private:
    struct Row {
        LedPinWatch* watch;
        int row;
    };
    static void onPinChange(avr_irq_t* irq, std::uint32_t value, void* param);
    void record(int row, bool lit);

    avr_t* avr_;
    std::array<Row, 7> rows_{};
    std::array<bool, 7> lit_{};
    std::vector<PinChange> changes_;
};

// Drives PD2 from outside, as a Hall sensor pulling it low would.
void setIndexPin(avr_t* avr, bool high);
