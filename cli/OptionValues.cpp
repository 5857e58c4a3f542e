/*
 * Turns the optional texts in CommandLineOptions into typed values. Each getter first handles an
 * absent option by returning its default, then accepts the text or throws UsageError. The getters
 * keep no state, so they can be called in any order.
 */
#include "cli/OptionValues.h"

#include "core/EchoText.h"
#include "core/pattern/LedPattern.h"

#include <charconv>
#include <stdexcept>

namespace led::cli {

// The core's cut, so that the page quotes a long text as the command line does.
std::string shortened(const std::string& text) { return shortenedQuote(text); }

DecimalSeparator chosenSeparator(const CommandLineOptions& options, const DecimalSeparator& localeSeparator)
{
    if (!options.separator) return localeSeparator;
    try {
        return DecimalSeparator(*options.separator);
    } catch (const std::invalid_argument&) {
        // The DecimalSeparator constructor decides what is valid; its invalid_argument becomes a
        // UsageError that names the option.
        throw UsageError("--separator needs one character, printable, that is not a digit, a sign, a space or E, not '" +
                         shortened(*options.separator) + "'");
    }
}

int thresholdPercent(const CommandLineOptions& options)
{
    if (!options.thresholdPercent) return kDefaultThresholdPercent;
    const std::string& text = *options.thresholdPercent;
    int percent = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), percent);
    // from_chars stops at the first character that does not fit, so "50%" parses as 50 and only
    // the end check rejects it. Empty or overflowing text sets error and leaves percent at -1.
    if (error != std::errc() || end != text.data() + text.size() || percent < 0 ||
        percent > kMaxThresholdPercent) {
        throw UsageError("--threshold needs a whole number of percent from 0 to 100, not '" + shortened(text) + "'");
    }
    return percent;
}

PictureFit pictureFit(const CommandLineOptions& options)
{
    if (!options.fit || *options.fit == "height") return PictureFit::Height;
    if (*options.fit == "width") return PictureFit::Width;
    throw UsageError("--fit needs 'height' or 'width', not '" + *options.fit + "'");
}

// The column the user counts from 1, as the window's cells are described.
int textStartColumn(const CommandLineOptions& options)
{
    if (!options.textColumn) return 0;
    const std::string& text = *options.textColumn;
    int column = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), column);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || column < 1 ||
        column > kColumnCount) {
        throw UsageError("--text-column needs a column from 1 to " + std::to_string(kColumnCount) + ", not '" +
                         shortened(text) + "'");
    }
    // Column 1 becomes 0, the same start as when the option is absent; drawText in
    // PatternSources.cpp adds the 1 back for its note.
    return column - 1;
}

} // namespace led::cli
