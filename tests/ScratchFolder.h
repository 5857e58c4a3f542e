#pragma once
// Test fixture: runs each test in a fresh empty folder made the current
// working directory, since the code file is written there; the folder is
// removed and the old working directory restored afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& folder() const { return folder_; }

    // The whole content of a file, or "<missing>" if there is none.
    static std::string readFile(const std::filesystem::path& path);
    // The content split at CR LF; fails the test on a bare LF or an
    // unterminated last line.
    static std::vector<std::string> readLines(const std::filesystem::path& path);
    // Fails the test when the file cannot be written whole.
    static void writeFile(const std::filesystem::path& path, const std::string& content);

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

// Joins lines, each followed by CR LF.
std::string crlfText(const std::vector<std::string>& lines);
