#include "cli/CommandLineOptions.h"

#include <array>
#include <string_view>

namespace led::cli {

namespace {

constexpr std::string_view kOptionPrefix = "--";

// The options that take a value, and where each one goes.
struct ValueOption {
    std::string_view name;
    std::optional<std::string> CommandLineOptions::*field;
};

constexpr std::array kValueOptions = {
    ValueOption{"speed", &CommandLineOptions::speedText},
    ValueOption{"radius", &CommandLineOptions::radiusText},
    ValueOption{"pattern", &CommandLineOptions::patternPath},
    ValueOption{"output", &CommandLineOptions::outputPath},
    ValueOption{"preview", &CommandLineOptions::previewPath},
    ValueOption{"separator", &CommandLineOptions::separator},
    ValueOption{"dump", &CommandLineOptions::dumpPath},
};

const ValueOption* findValueOption(std::string_view name)
{
    for (const ValueOption& option : kValueOptions) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

std::optional<Mode> flagMode(std::string_view name)
{
    if (name == "help") return Mode::Help;
    if (name == "version") return Mode::Version;
    return std::nullopt;
}

std::string dashed(std::string_view name) { return std::string(kOptionPrefix) + std::string(name); }

// Without them the command would run on texts and cells the user never gave.
constexpr std::array<std::string_view, 3> kRequiredForGenerate = {"speed", "radius", "pattern"};

void requireGenerateOptions(const CommandLineOptions& options)
{
    for (std::string_view name : kRequiredForGenerate) {
        if (!(options.*findValueOption(name)->field)) throw UsageError("missing option " + dashed(name));
    }
}

void refuseGenerateOptionsWithDump(const CommandLineOptions& options)
{
    for (const ValueOption& option : kValueOptions) {
        if (option.name != "dump" && options.*option.field) {
            throw UsageError("--dump cannot be combined with " + dashed(option.name));
        }
    }
}

} // namespace

CommandLineOptions parseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLineOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (!argument.starts_with(kOptionPrefix) || argument.size() == kOptionPrefix.size()) {
            throw UsageError("unexpected argument '" + std::string(argument) + "'");
        }
        const std::string_view body = argument.substr(kOptionPrefix.size());
        const std::size_t equals = body.find('=');
        const std::string_view name = body.substr(0, equals);
        if (const std::optional<Mode> mode = flagMode(name)) {
            if (equals != std::string_view::npos) throw UsageError("option " + dashed(name) + " takes no value");
            options.mode = *mode;
            return options;
        }
        const ValueOption* option = findValueOption(name);
        if (!option) throw UsageError("unknown option '" + std::string(argument) + "'");
        std::optional<std::string>& field = options.*option->field;
        if (field) throw UsageError("option " + dashed(name) + " given twice");
        if (equals != std::string_view::npos) {
            field = std::string(body.substr(equals + 1));
        } else if (i + 1 < arguments.size()) {
            field = arguments[++i]; // taken as it is, even when it starts with "-", like a negative speed
        } else {
            throw UsageError("option " + dashed(name) + " needs a value");
        }
    }
    if (options.dumpPath) {
        refuseGenerateOptionsWithDump(options);
        options.mode = Mode::Dump;
    } else {
        requireGenerateOptions(options);
    }
    return options;
}

} // namespace led::cli
