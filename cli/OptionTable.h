#pragma once
// The one list of ledcodegen-cli's options: the parser reads it, --help is
// printed from it and a test checks that the manual page names every entry,
// so the three cannot drift apart. The firmware settings name their choices
// from the core's option tables (FirmwareOptions.h), as their errors do. A
// new option is one new row here (and its field in CommandLineOptions).

#include "cli/CommandLineOptions.h"

#include <span>
#include <string>
#include <string_view>

namespace led::cli {

// What the Generate command needs of an option.
enum class OptionUse {
    Required,      // the command cannot run without it
    PatternSource,  // exactly one of these gives the cells
    PatternSetting, // shapes what one source gives (see Option::source)
    Optional,
    OutputSetting,  // shapes an optional output (see Option::source)
    PatternPrint,   // prints the pattern instead: takes sources and their settings only
    Mode,           // selects another mode than Generate (see Option::mode)
};

struct Option {
    std::string_view name;      // after "--"
    char shortName;             // after "-", or '\0' when there is none
    std::string valueName;      // shown in the help; empty for an option without a value
    OptionUse use;
    std::string help;           // one line
    // Where a value goes (valueName not empty) ...
    std::optional<std::string> CommandLineOptions::*value;
    // ... or the flag it sets (valueName empty, use not Mode).
    bool CommandLineOptions::*flag;
    // For OptionUse::Mode: the mode the option selects. Help and Version stop
    // the parsing where they stand.
    Mode mode;
    // For OptionUse::PatternSetting and OutputSetting: the name of the
    // source or output it belongs to.
    std::string_view source = {};

    bool takesValue() const { return !valueName.empty(); }
};

std::span<const Option> optionTable();

// The row of "--name", or nullptr.
const Option* findOption(std::string_view name);
// The row of "-c", or nullptr.
const Option* findShortOption(char shortName);

} // namespace led::cli
