/*
 * Checks that led::TemporaryFolder makes an empty, owner-only folder under TMPDIR, or under /tmp
 * when that is unset or empty, and removes it with its contents at the end of its scope. The
 * fixture restores TMPDIR after each test, because the environment is shared by the whole process.
 */
#include "ScratchFolder.h"

#include "host/files/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = "ledcodegen-folder-test-";

// Each test sets TMPDIR as it needs; the one the run had comes back after.
class TemporaryFolder : public ScratchFolder {
protected:
    void SetUp() override
    {
        ScratchFolder::SetUp();
        // Copied, because a later setenv may invalidate the pointer from getenv. An unset TMPDIR
        // leaves saved_ without a value, so TearDown unsets it again.
        if (const char* value = std::getenv("TMPDIR")) saved_ = value;
    }
    void TearDown() override
    {
        if (saved_) ::setenv("TMPDIR", saved_->c_str(), 1);
        else ::unsetenv("TMPDIR");
        ScratchFolder::TearDown();
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(TemporaryFolder, IsMadeEmptyInTmpdirAndGoesWithEverythingInIt)
{
    ::setenv("TMPDIR", folder().c_str(), 1);
    // Outlives the inner scope, so the path can still be checked once the destructors have run.
    fs::path made;
    {
        const led::TemporaryFolder temporary(kPrefix);
        made = temporary.path();
        ASSERT_FALSE(made.empty());
        EXPECT_EQ(made.parent_path(), folder());
        // rfind from position 0 can match only at the start, so 0 means the name begins with the
        // prefix.
        EXPECT_EQ(made.filename().string().rfind(kPrefix, 0), 0U) << made;
        ASSERT_TRUE(fs::is_directory(made));
        EXPECT_TRUE(fs::is_empty(made));
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all);

        const led::TemporaryFolder second(kPrefix);
        EXPECT_NE(second.path(), made);

        fs::create_directory(made / "inner");
        writeFile(made / "inner" / "o0.o", "object");
        writeFile(made / "firmware.hex", ":00000001FF\n");
    }
    EXPECT_FALSE(fs::exists(made));
    EXPECT_TRUE(fs::is_empty(folder()));
}

TEST_F(TemporaryFolder, IsInTmpWhenTmpdirIsNotSet)
{
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        if (value) ::setenv("TMPDIR", value, 1);
        else ::unsetenv("TMPDIR");
        const led::TemporaryFolder temporary(kPrefix);
        ASSERT_FALSE(temporary.path().empty());
        EXPECT_EQ(temporary.path().parent_path(), fs::path("/tmp"));
    }
}

TEST_F(TemporaryFolder, HasNoPathWhereTmpdirCannotHoldIt)
{
    writeFile("a-file", "not a folder");
    // A TMPDIR that is set but unusable gives an empty path, not a folder in /tmp.
    for (const fs::path& place : {folder() / "a-file", folder() / "missing"}) {
        ::setenv("TMPDIR", place.c_str(), 1);
        const led::TemporaryFolder temporary(kPrefix);
        EXPECT_TRUE(temporary.path().empty()) << place;
    }
}

} // namespace
