// Runs the built program itself, to check what only the process shows: the
// locale it picks up, the separate output streams and the exit status.

#include "ScratchFolder.h"
#include "WorkedExample.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class Executable : public ScratchFolder {
protected:
    void SetUp() override
    {
        ScratchFolder::SetUp();
        writeFile("art.txt", kWorkedExampleArt);
    }

    // Runs the program in the scratch folder through the shell with the
    // given environment and arguments (already quoted for the shell), its
    // standard output going to stdoutPath; returns the exit status.
    int run(const std::string& environment, const std::string& arguments, const std::string& stdoutPath = "out")
    {
        const std::string command = "env -u LANGUAGE " + environment + " '" + std::string(LEDCODEGEN_CLI_PATH) + "' " +
                                    arguments + " >" + stdoutPath + " 2>err </dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(Executable, PrintsOnlyTheNumbersAndWritesTheWorkedExample)
{
    EXPECT_EQ(run("LC_ALL=C", "--speed 1500 --radius 50 --pattern art.txt"), 0);
    EXPECT_EQ(readFile("out"), "407.643312101911\n98.125\n");
    EXPECT_EQ(readFile("err"), "");
    EXPECT_EQ(readFile("input.txt"), kWorkedExampleFile);
}

TEST_F(Executable, ExitStatusTellsCommandFailuresFromUsageErrors)
{
    EXPECT_EQ(run("LC_ALL=C", "--speed abc --radius 50 --pattern art.txt"), 1);
    EXPECT_EQ(readFile("out"), "");
    EXPECT_EQ(readFile("err"), "'abc' is not a valid floating point value.\n");
    EXPECT_EQ(run("LC_ALL=C", "--speed 1500 --radius 50"), 2);
    EXPECT_EQ(readFile("out"), "");
    EXPECT_FALSE(fs::exists("input.txt"));
}

TEST_F(Executable, AFullStandardOutputIsAFailure)
{
    EXPECT_EQ(run("LC_ALL=C", "--speed 1500 --radius 50 --pattern art.txt", "/dev/full"), 1);
    EXPECT_EQ(readFile("err"), "Cannot write the standard output.\n");
}

TEST_F(Executable, AnUnknownLocaleFallsBackToTheDot)
{
    EXPECT_EQ(run("LC_ALL=xx_NOWHERE.UTF-8", "--speed 1500 --radius 50 --pattern art.txt"), 0);
    EXPECT_EQ(readFile("out"), "407.643312101911\n98.125\n");
}

// A Russian locale, compiled into a private folder so that the test needs no
// locale installed on the machine (only the locale sources).
class RussianLocale : public Executable {
protected:
    static void SetUpTestSuite()
    {
        localeFolder_ = fs::temp_directory_path() / ("ledcodegen-locale-" + std::to_string(::getpid()));
        fs::create_directories(localeFolder_);
        const std::string command = "localedef -i ru_RU -f UTF-8 '" + (localeFolder_ / "ru_RU.UTF-8").string() +
                                    "' >/dev/null 2>&1";
        localeBuilt_ = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite() { fs::remove_all(localeFolder_); }

    void SetUp() override
    {
        Executable::SetUp();
        ASSERT_TRUE(localeBuilt_) << "localedef could not compile ru_RU.UTF-8 (is the locales package installed?)";
    }

    std::string environment() const { return "LOCPATH='" + localeFolder_.string() + "' LC_ALL=ru_RU.UTF-8"; }

    static inline fs::path localeFolder_;
    static inline bool localeBuilt_ = false;
};

// One test, since compiling the locale takes seconds.
TEST_F(RussianLocale, NumbersHaveACommaUnlessTheSeparatorOptionSaysOtherwise)
{
    EXPECT_EQ(run(environment(), "--speed 1500,0 --radius 50 --pattern art.txt"), 0) << readFile("err");
    EXPECT_EQ(readFile("out"), "407,643312101911\n98,125\n");
    EXPECT_EQ(readFile("input.txt"), kWorkedExampleFile);
    EXPECT_EQ(run(environment(), "--speed 1500 --radius 2.5 --pattern art.txt"), 1);
    EXPECT_EQ(readFile("err"), "'2.5' is not a valid floating point value.\n");

    EXPECT_EQ(run(environment(), "--speed 1500 --radius 2.5 --pattern art.txt --separator ."), 0) << readFile("err");
    EXPECT_EQ(readFile("out"), "8152.86624203822\n4.90625\n");
}

} // namespace
