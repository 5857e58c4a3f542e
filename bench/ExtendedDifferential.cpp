// The full differential run of the software extended type against the x87
// hardware: ten million random operations by default, weighted toward the
// edges of the format (see tests/core/numbers/ExtendedDifferential.h). The
// test command runs a bounded share of it; BENCHMARKS.md says when to run this.
//
//   extended_differential [OPERATIONS [SEED]]
//
// Prints the seed, the operations by kind and the first mismatches; exits
// with 1 when anything differed.

#include "ExtendedDifferential.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

constexpr std::uint64_t kDefaultOperations = 10000000;

std::uint64_t argumentOr(int argc, char** argv, int index, std::uint64_t fallback)
{
    return argc > index ? std::strtoull(argv[index], nullptr, 0) : fallback;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 3) {
        std::fprintf(stderr, "usage: extended_differential [OPERATIONS [SEED]]\n");
        return 2;
    }
    const std::uint64_t operations = argumentOr(argc, argv, 1, kDefaultOperations);
    const std::uint64_t seed = argumentOr(argc, argv, 2, std::random_device{}());
    std::printf("seed %llu, %llu operations\n", static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(operations));

    const auto start = std::chrono::steady_clock::now();
    const auto report = led::differential::run(seed, operations);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    for (std::size_t i = 0; i < report.performed.size(); ++i) {
        std::printf("  %-15s %llu\n", led::differential::operationName(static_cast<led::differential::Operation>(i)),
                    static_cast<unsigned long long>(report.performed[i]));
    }
    for (const auto& mismatch : report.firstMismatches) std::printf("MISMATCH %s\n", mismatch.c_str());
    std::printf("%llu mismatches in %.1f s\n", static_cast<unsigned long long>(report.mismatches), elapsed.count());
    return report.mismatches == 0 ? 0 : 1;
}
