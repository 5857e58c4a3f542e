#pragma once
// The values given to ledcodegen-cli's options that are numbers or names,
// checked before anything is read: a bad one is a UsageError that quotes it.

#include "cli/CommandLineOptions.h"
#include "core/numbers/DecimalSeparator.h"
#include "core/pattern/PictureImport.h"

#include <string>

namespace led::cli {

// At most the first 40 bytes of text (whole UTF-8 characters), then "...":
// a long text or value quoted in a message is named, not repeated.
std::string shortened(const std::string& text);

// --separator, or the locale's separator when it is not given.
DecimalSeparator chosenSeparator(const CommandLineOptions& options, const DecimalSeparator& localeSeparator);
// --threshold, 0 to 100; the picture import's default when not given.
int thresholdPercent(const CommandLineOptions& options);
// --fit: height (the default) or width.
PictureFit pictureFit(const CommandLineOptions& options);
// --text-column, from 1 on the command line, from 0 here; 0 when not given.
int textStartColumn(const CommandLineOptions& options);

} // namespace led::cli
