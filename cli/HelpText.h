#pragma once
// What --help and --version print.

#include <string>

namespace led::cli {

inline constexpr const char* kProgramName = "ledcodegen-cli";

std::string helpText();
std::string versionText();

} // namespace led::cli
