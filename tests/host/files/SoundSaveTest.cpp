// The save under previews, pattern files and the window's saves: long names,
// hard links, link loops, and what an ordinary user may and may not replace.
// CI runs as root, who may write anything; the user cases therefore run in a
// child that has dropped its privileges to nobody's.

#include "ScratchFolder.h"

#include "core/Errors.h"
#include "host/files/TextFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The ids of the user "nobody" on Debian.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;
// The longest name most Linux file systems allow (NAME_MAX).
constexpr std::size_t kLongestName = 255;

using Names = std::vector<std::string>;

Names namesIn(const fs::path& folder)
{
    Names result;
    for (const auto& entry : fs::directory_iterator(folder)) result.push_back(entry.path().filename().string());
    std::sort(result.begin(), result.end());
    return result;
}

// "saved" plus the note, or "refused: " plus the message.
std::string saveOutcome(const fs::path& path, const std::string& text)
{
    try {
        const std::string note = led::writeWholeFile(path, text);
        return note.empty() ? "saved" : "saved; " + note;
    } catch (const led::Exception& error) {
        return "refused: " + error.message();
    }
}

// saveOutcome run as the user nobody, in a child process.
std::string saveOutcomeAsAUser(const fs::path& path, const std::string& text)
{
    int ends[2];
    if (::pipe(ends) != 0) return "<no pipe>";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        const bool dropped = ::geteuid() != 0 || (::setgroups(0, nullptr) == 0 && ::setgid(kNoGroup) == 0 &&
                                                  ::setuid(kNobody) == 0);
        const std::string outcome = dropped ? saveOutcome(path, text) : "<privileges not dropped>";
        const bool written = ::write(ends[1], outcome.data(), outcome.size()) == static_cast<ssize_t>(outcome.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(ends[1]);
    std::string outcome;
    char chunk[4096];
    for (ssize_t count; (count = ::read(ends[0], chunk, sizeof chunk)) > 0;) outcome.append(chunk, static_cast<std::size_t>(count));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return outcome;
}

TEST_F(ScratchFolder, ANameAsLongAsNamesMayBeIsSavedAndReplaced)
{
    const std::string name = std::string(kLongestName - 4, 'n') + ".svg";
    EXPECT_EQ(saveOutcome(name, "first"), "saved");
    EXPECT_EQ(saveOutcome(name, "second"), "saved");
    EXPECT_EQ(readFile(name), "second");
    EXPECT_EQ(namesIn("."), Names{name});
}

// Every name of a file with hard links keeps seeing it, with the new text.
TEST_F(ScratchFolder, AFileWithHardLinksIsWrittenInPlaceWithANote)
{
    writeFile("a.txt", "old and longer");
    fs::create_hard_link("a.txt", "b.txt");
    EXPECT_EQ(saveOutcome("a.txt", "new"),
              "saved; a.txt was written in place, not atomically: it has 2 hard links, which keep sharing it");
    EXPECT_EQ(readFile("b.txt"), "new");
    EXPECT_EQ(fs::hard_link_count("a.txt"), 2u);
    EXPECT_EQ(namesIn("."), (Names{"a.txt", "b.txt"}));
}

struct UserSave {
    std::string name;
    std::function<void()> arrange; // in the scratch folder, as root
    std::string path;
    std::string outcome;
    std::string content; // of path afterwards, or of what it leads to
};

void PrintTo(const UserSave& save, std::ostream* out) { *out << save.name; }

class SaveAsAUser : public ScratchFolder, public ::testing::WithParamInterface<UserSave> {};

void makeFile(const fs::path& path, const std::string& content, uid_t owner, mode_t mode)
{
    std::ofstream(path, std::ios::binary) << content;
    ASSERT_EQ(::chown(path.c_str(), owner, kNoGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

void makeFolder(const fs::path& path, mode_t mode)
{
    fs::create_directory(path);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

TEST_P(SaveAsAUser, IsRefusedOrWrittenAsCpWould)
{
    ASSERT_EQ(::chmod(folder().c_str(), 0755), 0); // so that nobody reaches the files
    GetParam().arrange();
    EXPECT_EQ(saveOutcomeAsAUser(GetParam().path, "new"), GetParam().outcome);
    EXPECT_EQ(readFile(GetParam().path), GetParam().content);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveAsAUser,
    ::testing::Values(
        UserSave{"ReadOnlyFileInAWritableFolder", [] { makeFolder("w", 0777); makeFile("w/p.txt", "old", kNobody, 0444); },
                 "w/p.txt", "refused: Cannot write w/p.txt: Permission denied", "old"},
        UserSave{"AnotherUsersFileInAWritableFolder", [] { makeFolder("w", 0777); makeFile("w/p.txt", "old", 0, 0644); },
                 "w/p.txt", "refused: Cannot write w/p.txt: Permission denied", "old"},
        UserSave{"WritableFileInAFolderThatIsNot", [] { makeFolder("r", 0755); makeFile("r/p.txt", "old", kNobody, 0644); },
                 "r/p.txt", "saved; r/p.txt was written in place, not atomically: its folder cannot be written", "new"},
        UserSave{"NewFileInAFolderThatIsNotWritable", [] { makeFolder("r", 0755); }, "r/p.txt",
                 "refused: Cannot write r/p.txt: Permission denied", "<missing>"},
        UserSave{"LinkLoop",
                 [] {
                     makeFolder("w", 0777);
                     fs::create_symlink("b", "w/a");
                     fs::create_symlink("a", "w/b");
                 },
                 "w/a", "refused: Cannot write w/a: Too many levels of symbolic links", "<missing>"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ScratchFolder, ALinkLoopIsRefusedForRootToo)
{
    fs::create_symlink("b", "a");
    fs::create_symlink("a", "b");
    EXPECT_EQ(saveOutcome("a", "new"), "refused: Cannot write a: Too many levels of symbolic links");
    EXPECT_TRUE(fs::is_symlink("a"));
    EXPECT_TRUE(fs::is_symlink("b"));
}

} // namespace
