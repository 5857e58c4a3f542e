// The number texts against the C library doing the nearest job:
// formatNumber against snprintf("%.17Lg") of the same values, parseNumber
// against strtold of the same texts.

#include "core/numbers/NumberText.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Values the program shows or writes: point periods and counts of ordinary
// speeds and radii, whole column delays, and the far ends of both notations.
constexpr std::array<long double, 10> kLongDoubleValues = {
    407.64331210191085L, 98.125L, 254.77707006369426L, 31.400000000000002L, -407.64331210191085L,
    407.0L, 1421.0L, 1.234567890123456e15L, 0.00012345L, 1.5e-20L,
};
// The same in the program's extended type (the software one when built so).
const std::array<led::Extended, 10> kValues = [] {
    std::array<led::Extended, 10> values{};
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = kLongDoubleValues[i];
    return values;
}();

// Texts a user types; each is a whole number for strtold too (the C library
// reads "." as the separator in the C locale the benchmarks run in).
constexpr std::array<const char*, 8> kTexts = {
    "1500", "50", "3000", "16", "407.643312101911", "-1500", "2.5E3", "0.000123456789012345",
};

// snprintf needs room for sign, 17 digits, point and exponent.
constexpr std::size_t kTextBufferSize = 64;

void BM_FormatNumber(benchmark::State& state)
{
    const auto separator = led::DecimalSeparator::dot();
    for (auto _ : state) {
        for (led::Extended value : kValues) benchmark::DoNotOptimize(led::formatNumber(value, separator));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kValues.size()));
}
BENCHMARK(BM_FormatNumber);

void BM_SnprintfLg(benchmark::State& state)
{
    char buffer[kTextBufferSize];
    for (auto _ : state) {
        for (long double value : kLongDoubleValues) {
            std::snprintf(buffer, sizeof buffer, "%.17Lg", value);
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kValues.size()));
}
BENCHMARK(BM_SnprintfLg);

void BM_ParseNumber(benchmark::State& state)
{
    const auto separator = led::DecimalSeparator::dot();
    for (auto _ : state) {
        for (const char* text : kTexts) benchmark::DoNotOptimize(led::parseNumber(text, separator));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kTexts.size()));
}
BENCHMARK(BM_ParseNumber);

void BM_Strtold(benchmark::State& state)
{
    for (auto _ : state) {
        for (const char* text : kTexts) benchmark::DoNotOptimize(std::strtold(text, nullptr));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kTexts.size()));
}
BENCHMARK(BM_Strtold);

} // namespace
