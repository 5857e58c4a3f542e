/*
 * Turns the argument list into a CommandLineOptions by looking each argument up in the option
 * table and writing through the member pointer its row holds. Parsing runs in two passes: the loop
 * fills the fields and refuses unknown, repeated or valueless options, then the whole set is
 * checked. A mode option must stand alone, while without one the options a Generate run needs are
 * required. Values stay unparsed text here, and whatever cannot be carried out leaves as a
 * UsageError.
 */
#include "cli/CommandLineOptions.h"

#include "cli/OptionTable.h"

#include <string_view>

namespace led::cli {

namespace {

constexpr std::string_view kOptionPrefix = "--";
constexpr char kShortOptionPrefix = '-';

std::string dashed(std::string_view name) { return std::string(kOptionPrefix) + std::string(name); }

// An empty value still counts as given, since only has_value() is asked. A row with neither member
// pointer is never given.
bool isGiven(const CommandLineOptions& options, const Option& option)
{
    if (option.value) return (options.*option.value).has_value();
    if (option.flag) return options.*option.flag;
    return false;
}

// The row an argument names, and the value written into it after "=".
struct NamedOption {
    const Option* option = nullptr;
    std::optional<std::string_view> attachedValue;
};

// The attached value is a view into argument, so it must be copied before that string goes away.
// Only the first "=" splits: "--image=a=b" gives the value "a=b", and "--image=" an empty value
// rather than none.
NamedOption nameOf(std::string_view argument)
{
    if (argument.size() == 2 && argument[0] == kShortOptionPrefix && argument[1] != kShortOptionPrefix) {
        // An unknown letter falls through and is reported below as an unexpected argument, as are
        // a lone "-" and "--".
        if (const Option* option = findShortOption(argument[1])) return {option, std::nullopt};
    }
    if (!argument.starts_with(kOptionPrefix) || argument.size() == kOptionPrefix.size()) {
        throw UsageError("unexpected argument '" + std::string(argument) + "'");
    }
    const std::string_view body = argument.substr(kOptionPrefix.size());
    const std::size_t equals = body.find('=');
    const Option* option = findOption(body.substr(0, equals));
    if (!option) throw UsageError("unknown option '" + std::string(argument) + "'");
    if (equals == std::string_view::npos) return {option, std::nullopt};
    return {option, body.substr(equals + 1)};
}

// Without them the command would run on texts and cells the user never gave.
void requireGenerateOptions(const CommandLineOptions& options)
{
    const Option* firstSource = nullptr;
    const Option* givenSource = nullptr;
    for (const Option& option : optionTable()) {
        if (option.use == OptionUse::Required && !isGiven(options, option)) {
            throw UsageError("missing option " + dashed(option.name));
        }
        if (option.use != OptionUse::PatternSource) continue;
        // The first source row in the table is the one named when no source is given.
        if (!firstSource) firstSource = &option;
        if (!isGiven(options, option)) continue;
        if (givenSource) {
            throw UsageError(dashed(givenSource->name) + " cannot be combined with " + dashed(option.name));
        }
        givenSource = &option;
    }
    if (!givenSource && firstSource) throw UsageError("missing option " + dashed(firstSource->name));
    // They tune the importer only, so given alone they would be ignored unseen.
    if (!options.imagePath) {
        if (options.thresholdPercent) throw UsageError("--threshold needs --image");
        if (options.invert) throw UsageError("--invert needs --image");
    }
}

void refuseOtherOptionsWith(const Option& modeOption, const CommandLineOptions& options)
{
    for (const Option& option : optionTable()) {
        // Rows are compared by address, so modeOption must point into optionTable() itself.
        if (&option != &modeOption && isGiven(options, option)) {
            throw UsageError(dashed(modeOption.name) + " cannot be combined with " + dashed(option.name));
        }
    }
}

} // namespace

CommandLineOptions parseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLineOptions options;
    const Option* modeOption = nullptr;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const auto [option, attachedValue] = nameOf(arguments[i]);
        if (!option->takesValue() && attachedValue) {
            throw UsageError("option " + dashed(option->name) + " takes no value");
        }
        if (option->use == OptionUse::Mode && !option->takesValue()) {
            options.mode = option->mode; // --help and --version: whatever follows is not looked at
            return options;
        }
        if (isGiven(options, *option)) throw UsageError("option " + dashed(option->name) + " given twice");
        // With two mode options the later one is kept here, and the check after the loop then
        // refuses the earlier.
        if (option->use == OptionUse::Mode) modeOption = option;
        // A row without a flag must have a value member, as the other branches write through it.
        if (option->flag) {
            options.*option->flag = true;
        } else if (attachedValue) {
            options.*option->value = std::string(*attachedValue);
        } else if (i + 1 < arguments.size()) {
            options.*option->value = arguments[++i]; // taken as it is, even when it starts with "-", like a negative speed
        } else {
            throw UsageError("option " + dashed(option->name) + " needs a value");
        }
    }
    if (modeOption) {
        refuseOtherOptionsWith(*modeOption, options);
        options.mode = modeOption->mode;
    } else {
        requireGenerateOptions(options);
    }
    return options;
}

} // namespace led::cli
