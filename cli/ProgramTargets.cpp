/*
 * Adds the display program's name after those in the core's firmware table, and recognises that
 * choice by comparing the option with the same constant.
 */
#include "cli/ProgramTargets.h"

#include "core/firmware/FirmwareOptions.h"

namespace led::cli {

std::vector<std::string> programTargetNames()
{
    std::vector<std::string> names;
    for (const FirmwareTargetChoice& row : firmwareTargets()) names.emplace_back(row.name);
    names.emplace_back(kDisplayTargetName);
    return names;
}

bool choosesDisplayProgram(const CommandLineOptions& options)
{
    return options.firmwareTarget == kDisplayTargetName;
}

} // namespace led::cli
