#pragma once
// The random source of a test session: one seeded generator whose choices
// are the same on every platform, so that a printed seed replays a session.

#include <cstdint>
#include <initializer_list>
#include <random>

class SessionRandom {
public:
    explicit SessionRandom(std::uint64_t seed) : engine_(seed) {}

    // A whole number from 0 to count - 1. std::mt19937_64 is fully specified
    // by the standard, unlike the standard distributions, hence the modulo.
    int below(int count) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(count)); }

    // A whole number from low to high, both included.
    int between(int low, int high) { return low + below(high - low + 1); }

    bool percent(int chance) { return below(100) < chance; }

    template <typename T>
    T pick(std::initializer_list<T> choices)
    {
        return choices.begin()[below(static_cast<int>(choices.size()))];
    }

private:
    std::mt19937_64 engine_;
};
