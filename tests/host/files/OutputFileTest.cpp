// One writer at a time, and no waiting on a file that cannot be opened at
// once: the code file's OutputFile as the window's command and the command
// line use it.

#include "ScratchFolder.h"
#include "WorkedExample.h"

#include "core/Errors.h"
#include "host/GenerateCommand.h"
#include "host/files/OutputFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <set>
#include <string>
#include <vector>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Sharing violation, as the original platform reports a file another
// program has open for writing.
constexpr int kSharingViolation = 32;

// How long a call may block before the test takes it for hung; far beyond
// what any of them takes when it does not block.
constexpr auto kHangLimit = std::chrono::seconds(20);

class FixedView : public led::MainWindowView {
public:
    std::set<int> litCells = {1, 3, 9};
    std::vector<std::string> shown;
    std::string readSpeedText() override { return "1500"; }
    std::string readRadiusText() override { return "50"; }
    void showPointPeriod(const std::string& text) override { shown.push_back(text); }
    void showPointCount(const std::string& text) override { shown.push_back(text); }
    bool isCellLit(int k) override { return litCells.contains(k); }
};

int errorNumberOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const led::EInOutError& error) {
        EXPECT_EQ(error.message(), led::inOutErrorMessage(error.errorNumber()));
        return error.errorNumber();
    }
    return 0;
}

void writeWorkedExampleWith(const fs::path& path)
{
    FixedView view;
    led::GenerateCommand(led::DecimalSeparator::dot(), path).run(view);
}

// A second writer, by any name of the file, is turned away while the first
// holds it, and the first one's file comes out whole.
struct SecondName {
    std::string name;
    std::string path;           // the second writer's name of input.txt
    std::function<void()> make; // makes path lead to input.txt
};

void PrintTo(const SecondName& second, std::ostream* out) { *out << second.name; }

class HeldFile : public ScratchFolder, public ::testing::WithParamInterface<SecondName> {};

TEST_P(HeldFile, TurnsAwayASecondWriterAndStaysWhole)
{
    writeFile("input.txt", "an earlier file\r\n");
    GetParam().make();
    {
        led::OutputFile held("input.txt");
        held.write(kWorkedExampleFile.substr(0, 10));
        const std::string second = GetParam().path;
        EXPECT_EQ(errorNumberOf([&] { led::OutputFile{second}; }), kSharingViolation);
        FixedView view;
        EXPECT_EQ(errorNumberOf([&] { led::GenerateCommand(led::DecimalSeparator::dot(), second).run(view); }),
                  kSharingViolation);
        EXPECT_EQ(view.shown, (std::vector<std::string>{"407.643312101911", "98.125"}))
            << "the numbers are shown before the file stage fails";
        held.write(kWorkedExampleFile.substr(10));
        held.close();
    }
    EXPECT_EQ(readFile("input.txt"), kWorkedExampleFile);
    // Once it is closed, the next writer gets it.
    writeWorkedExampleWith(GetParam().path);
    EXPECT_EQ(readFile("input.txt"), kWorkedExampleFile);
}

INSTANTIATE_TEST_SUITE_P(
    Names, HeldFile,
    ::testing::Values(SecondName{"SameName", "input.txt", [] {}},
                      SecondName{"OtherSpelling", "./input.txt", [] {}},
                      SecondName{"HardLink", "second", [] { fs::create_hard_link("input.txt", "second"); }},
                      SecondName{"SymbolicLink", "second", [] { fs::create_symlink("input.txt", "second"); }}),
    [](const auto& info) { return info.param.name; });

// A writer turned away must not have emptied the file on its way in.
TEST_F(ScratchFolder, TheWriterTurnedAwayLeavesTheFileAsItWas)
{
    writeFile("input.txt", "another run's file\r\n");
    const int fd = ::open("input.txt", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0); // as another run holds it while writing
    EXPECT_EQ(errorNumberOf([] { writeWorkedExampleWith("input.txt"); }), kSharingViolation);
    ::close(fd);
    EXPECT_EQ(readFile("input.txt"), "another run's file\r\n");
}

// Devices are not locked: any number of runs may write to /dev/null at once,
// and /dev/full keeps its disk-full number while another run has it open.
TEST(OutputFile, ADeviceTakesManyWritersAtOnce)
{
    led::OutputFile first("/dev/null");
    EXPECT_NO_THROW({
        led::OutputFile second("/dev/null");
        second.write(kWorkedExampleFile);
        second.close();
    });
    led::OutputFile full("/dev/full");
    EXPECT_EQ(errorNumberOf([] { writeWorkedExampleWith("/dev/full"); }), 112);
    first.close();
}

// Runs action on another thread and waits for it at most kHangLimit. Should
// it still be blocked, release() is called to free it before the test fails,
// so that a hang fails this test instead of stopping the whole run.
int errorNumberWithin(const std::function<void()>& action, const std::function<void()>& release)
{
    auto result = std::async(std::launch::async, [&] { return errorNumberOf(action); });
    if (result.wait_for(kHangLimit) == std::future_status::timeout) {
        ADD_FAILURE() << "still blocked after the limit";
        release();
    }
    return result.get();
}

// Opening a FIFO for reading without waiting releases a writer blocked on it.
void openForReading(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
}

TEST_F(ScratchFolder, AFifoWithoutAReaderFailsInsteadOfBlocking)
{
    ASSERT_EQ(::mkfifo("input.txt", 0600), 0);
    FixedView view;
    const int number = errorNumberWithin([&] { led::GenerateCommand(led::DecimalSeparator::dot()).run(view); },
                                         [] { openForReading("input.txt"); });
    EXPECT_EQ(number, 31); // ENXIO, which has no number of its own
    EXPECT_EQ(view.shown.size(), 2u);
}

// The file is far smaller than a pipe's buffer, so the writer finishes
// before the reader starts; reading only afterwards means the reader cannot
// meet an empty pipe with no writer yet, which reads as the end.
TEST_F(ScratchFolder, AFifoWithAReaderGetsTheWholeFile)
{
    ASSERT_EQ(::mkfifo("input.txt", 0600), 0);
    const int reader = ::open("input.txt", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    auto written = std::async(std::launch::async, [] { writeWorkedExampleWith("input.txt"); });
    ASSERT_EQ(written.wait_for(kHangLimit), std::future_status::ready) << "the writer never finished";
    written.get();
    ::fcntl(reader, F_SETFL, 0);
    std::string text;
    char chunk[4096];
    for (ssize_t count; (count = ::read(reader, chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<std::size_t>(count));
    EXPECT_EQ(text, kWorkedExampleFile);
    ::close(reader);
}

} // namespace
