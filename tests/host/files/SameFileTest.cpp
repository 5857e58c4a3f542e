/*
 * Checks led::nameTheSameFile against a table of path pairs, each in a scratch folder holding dir,
 * x and y plus whatever links the row makes. The pair is asked in both orders, so the answer has
 * to be symmetric. Rows cover existing files, files yet to be made, and links that dangle or loop.
 */
#include "ScratchFolder.h"

#include "host/files/SameFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

struct PathPair {
    std::string name;
    std::function<void()> make; // what the scratch folder holds
    std::string a;
    std::string b;
    bool same;
};

void PrintTo(const PathPair& pair, std::ostream* out) { *out << pair.name; }

class SameFile : public ScratchFolder, public ::testing::WithParamInterface<PathPair> {};

TEST_P(SameFile, IsToldApart)
{
    const PathPair& pair = GetParam();
    // Made before pair.make() because rows build on them: a hard link needs x to exist, and
    // ./dir/../x resolves only if dir is there.
    fs::create_directory("dir");
    writeFile("x", "x");
    writeFile("y", "y");
    pair.make();
    EXPECT_EQ(led::nameTheSameFile(pair.a, pair.b), pair.same);
    EXPECT_EQ(led::nameTheSameFile(pair.b, pair.a), pair.same);
}

// Paths that do not exist yet are still compared by where they would lead: soft pointing to
// dir/new.txt matches dir/new.txt but not new.txt. The link to itself must give false, since an
// exception would fail the test.
INSTANTIATE_TEST_SUITE_P(
    Pairs, SameFile,
    ::testing::Values(
        PathPair{"SameText", [] {}, "x", "x", true},
        PathPair{"BothStandardStreams", [] {}, "-", "-", true},
        PathPair{"TwoFiles", [] {}, "x", "y", false},
        PathPair{"OtherSpelling", [] {}, "x", "./dir/../x", true},
        PathPair{"HardLink", [] { fs::create_hard_link("x", "hard"); }, "x", "hard", true},
        PathPair{"SymbolicLink", [] { fs::create_symlink("x", "soft"); }, "x", "soft", true},
        PathPair{"LinkToALink", [] { fs::create_symlink("x", "soft"); fs::create_symlink("soft", "softer"); },
                 "softer", "x", true},
        PathPair{"LinkToAnotherFile", [] { fs::create_symlink("y", "soft"); }, "x", "soft", false},
        PathPair{"NeitherExistsSamePlace", [] {}, "new.svg", "dir/../new.svg", true},
        PathPair{"NeitherExistsOtherPlaces", [] {}, "new.svg", "dir/new.svg", false},
        PathPair{"DanglingLinkToTheOther", [] { fs::create_symlink("dir/new.txt", "soft"); }, "soft", "dir/new.txt",
                 true},
        PathPair{"DanglingLinkElsewhere", [] { fs::create_symlink("dir/new.txt", "soft"); }, "soft", "new.txt",
                 false},
        PathPair{"OneExists", [] {}, "x", "dir/x", false},
        PathPair{"ThroughALinkedFolder", [] { fs::create_directory_symlink("dir", "link"); }, "link/new.txt",
                 "dir/new.txt", true},
        PathPair{"LinkLoop", [] { fs::create_symlink("loop", "loop"); }, "loop", "x", false}),
    [](const auto& info) { return info.param.name; });

} // namespace
