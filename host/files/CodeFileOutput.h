#pragma once
// The code file written to disk: the bytes the core makes for a pattern
// (core/files/CodeFileText.h), written through an OutputFile, so locked
// against a second writer and numbered by HostErrorNumbers.h when it fails.

#include "core/files/CodeFileText.h"
#include "core/numbers/DecimalSeparator.h"
#include "core/pattern/LedPattern.h"

#include <filesystem>

namespace led {

// Creates the file anew (replacing any old one) and writes the lines for
// pattern. Throws EInOutError when a file operation fails and EInvalidOp
// when a column closing is due and columnDelay fails; either way the file
// keeps the lines before the failure and is closed.
void writeCodeFile(const LedPattern& pattern, double pointPeriod, const DecimalSeparator& separator,
                   const std::filesystem::path& path = kCodeFileName);

} // namespace led
