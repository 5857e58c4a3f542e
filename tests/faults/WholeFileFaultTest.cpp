// Saving a whole file (a picture, a pattern) must never leave a half-written
// file where the old one was, nor a stray temporary file beside it.

#include "FileSizeLimit.h"
#include "ScratchFolder.h"

#include "core/Errors.h"
#include "core/files/TextFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>

using led::writeWholeFile;

namespace {

class WholeFile : public ScratchFolder {
protected:
    // The names in the scratch folder, to see that no temporary file is left.
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const auto& entry : std::filesystem::directory_iterator(folder())) {
            result.push_back(entry.path().filename().string());
        }
        // A directory is listed in no set order, so the names are sorted before a test compares
        // them with a fixed list.
        std::sort(result.begin(), result.end());
        return result;
    }
};

using Names = std::vector<std::string>;

TEST_F(WholeFile, CreatesAndReplacesKeepingThePermissions)
{
    EXPECT_EQ(writeWholeFile("p.txt", "first"), "");
    EXPECT_EQ(readFile("p.txt"), "first");
    // A mode set by hand shows whether the second write carried it over; a new file would take its
    // mode from the umask.
    std::filesystem::permissions("p.txt", std::filesystem::perms(0640));
    EXPECT_EQ(writeWholeFile("p.txt", "second, longer"), "");
    EXPECT_EQ(readFile("p.txt"), "second, longer");
    EXPECT_EQ(std::filesystem::status("p.txt").permissions(), std::filesystem::perms(0640));
    EXPECT_EQ(names(), Names{"p.txt"});
}

TEST_F(WholeFile, AFailedWriteLeavesTheOldFileWhole)
{
    writeFile("p.txt", "old content");
    {
        // The new text is 29 bytes, so at most 4 get written before EFBIG. The block ends the
        // limit before the checks below run.
        const FileSizeLimit limit(4);
        EXPECT_THROW(static_cast<void>(writeWholeFile("p.txt", "new content that does not fit")), led::Exception);
    }
    EXPECT_EQ(readFile("p.txt"), "old content");
    EXPECT_EQ(names(), Names{"p.txt"});
}

TEST_F(WholeFile, FailuresNameThePathAndLeaveNothing)
{
    std::filesystem::create_directory("dir");
    // The first path fails because its folder does not exist, the second because a folder already
    // has that name.
    for (const char* path : {"missing/p.txt", "dir"}) {
        try {
            static_cast<void>(writeWholeFile(path, "text"));
            ADD_FAILURE() << path << ": no error";
        } catch (const led::Exception& error) {
            // rfind with position 0 matches at the start alone, so this tests the prefix and
            // leaves the reason after it open.
            EXPECT_EQ(error.message().rfind(std::string("Cannot write ") + path + ": ", 0), 0u) << error.message();
        }
    }
    EXPECT_EQ(names(), Names{"dir"});
    EXPECT_TRUE(std::filesystem::is_empty("dir"));
}

TEST_F(WholeFile, ALinkIsFollowedAndKept)
{
    std::filesystem::create_directory("real");
    writeFile("real/p.txt", "old");
    std::filesystem::create_symlink("real/p.txt", "link.txt");
    EXPECT_EQ(writeWholeFile("link.txt", "new"), "");
    // Renaming a new file onto the link would turn it into a plain file and leave "old" in
    // real/p.txt.
    EXPECT_TRUE(std::filesystem::is_symlink("link.txt"));
    EXPECT_EQ(readFile("real/p.txt"), "new");
}

TEST_F(WholeFile, ADeviceIsWrittenNotReplaced)
{
    EXPECT_EQ(writeWholeFile("/dev/null", "text"), "");
    struct stat status {};
    ASSERT_EQ(::stat("/dev/null", &status), 0);
    // A rename would have put a regular file in the device's place.
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    // /dev/full opens normally but fails each write with ENOSPC, so the error has to come from the
    // write itself.
    EXPECT_THROW(static_cast<void>(writeWholeFile("/dev/full", "text")), led::Exception);
}

} // namespace
