#pragma once
// One run of an external tool: found on PATH, started with an argument
// vector (never through a shell), its standard output and error collected.

#include <filesystem>
#include <string>
#include <vector>

namespace led {

struct ToolRun {
    bool started = false; // false: the tool is not installed (or cannot be run)
    int exitStatus = -1;  // when started: its exit status, -1 when a signal ended it
    std::string output;   // standard output and error, interleaved as written
};

// Runs arguments[0] (looked up on PATH) in folder with arguments and waits
// for it. The standard input is /dev/null.
ToolRun runTool(const std::vector<std::string>& arguments, const std::filesystem::path& folder);

} // namespace led
