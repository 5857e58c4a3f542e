#pragma once
// The core's own answer for the inputs of a window: the Generate command run
// on a plain view that holds the same texts and ticked cells, writing its
// code file to a path of the test's choosing.

#include "core/numbers/DecimalSeparator.h"
#include "core/pattern/LedPattern.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>

struct ReferenceInputs {
    std::string speedText;
    std::string radiusText;
    std::array<bool, led::kCellCount> lit{}; // cell k at lit[k - 1]
};

struct ReferenceOutcome {
    // What the command showed; empty when it failed before showing anything.
    std::optional<std::string> pointPeriod;
    std::optional<std::string> pointCount;
    // The message of the error it ended with, if any.
    std::optional<std::string> errorMessage;
};

ReferenceOutcome runReference(const ReferenceInputs& inputs, const led::DecimalSeparator& separator,
                              const std::filesystem::path& codeFilePath);
