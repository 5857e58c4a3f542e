// The example patterns in examples/, as the README uses them: each is read
// and turned into a code file, and the worked example gives the known file.

#include "ScratchFolder.h"
#include "WorkedExample.h"

#include "cli/CommandLineProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> examplePatterns()
{
    std::vector<fs::path> patterns;
    for (const auto& entry : fs::directory_iterator(LEDCODEGEN_EXAMPLES_PATH)) {
        if (entry.path().extension() == ".txt") patterns.push_back(entry.path());
    }
    std::sort(patterns.begin(), patterns.end());
    return patterns;
}

class Examples : public ScratchFolder {
protected:
    int generate(const fs::path& pattern)
    {
        std::istringstream in;
        out.str("");
        err.str("");
        return led::cli::runCommandLine({"--speed", "1500", "--radius", "50", "--pattern", pattern.string()},
                                        led::DecimalSeparator("."), {in, out, err});
    }
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(Examples, EveryPatternIsReadAndWritten)
{
    const std::vector<fs::path> patterns = examplePatterns();
    ASSERT_GE(patterns.size(), 3u);
    for (const fs::path& pattern : patterns) {
        EXPECT_EQ(generate(pattern), led::cli::kExitSuccess) << pattern << ": " << err.str();
        EXPECT_EQ(out.str(), "407.643312101911\n98.125\n") << pattern;
        EXPECT_TRUE(readFile("input.txt").ends_with("delay_ms(5);\r\n")) << pattern;
    }
}

TEST_F(Examples, TheWorkedExampleGivesItsCodeFile)
{
    ASSERT_EQ(generate(fs::path(LEDCODEGEN_EXAMPLES_PATH) / "worked-example.txt"), led::cli::kExitSuccess) << err.str();
    EXPECT_EQ(readFile("input.txt"), kWorkedExampleFile);
}

} // namespace
