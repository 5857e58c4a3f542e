// Runs the built program itself, to check what only the process shows: the
// locale it picks up, the separate output streams and the exit status.

#include "ScratchFolder.h"
#include "WorkedExample.h"

#include "core/firmware/DisplayProgram.h"
#include "core/pattern/PatternText.h"

#include <gtest/gtest.h>

#include <QImage>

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
    EXPECT_EQ(readFile("err"), kWorkedExampleWarning);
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

// A picture made here: a black bar two pixels wide and seven high on a
// transparent ground, 4 × 7 pixels, so that it lights columns 2 and 3.
void writeBarPicture(const std::string& path)
{
    QImage picture(4, 7, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 0; y < 7; ++y) {
        picture.setPixel(1, y, qRgb(0, 0, 0));
        picture.setPixel(2, y, qRgb(0, 0, 0));
    }
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
}

const std::string kBarArt = [] {
    std::string row = ".##" + std::string(37, '.') + "\n";
    std::string art;
    for (int i = 0; i < 7; ++i) art += row;
    return art;
}();

TEST_F(Executable, ImportsAPictureWithNoDisplay)
{
    writeBarPicture("bar.png");
    EXPECT_EQ(run("LC_ALL=C DISPLAY= QT_QPA_PLATFORM=xcb", "--speed 1500 --radius 50 --image bar.png --keep-margins"),
              0);
    EXPECT_EQ(readFile("out"), "407.643312101911\n98.125\n");
    EXPECT_EQ(readFile("err"), "");
    EXPECT_EQ(run("LC_ALL=C", "--dump input.txt"), 0);
    EXPECT_EQ(readFile("out"), kBarArt);
    // Inverted, the transparent ground stays dark and the bar is no longer ink.
    EXPECT_EQ(run("LC_ALL=C", "--speed 1500 --radius 50 --image bar.png --invert --output inverted.txt"), 0);
    EXPECT_EQ(run("LC_ALL=C", "--dump inverted.txt"), 0);
    std::string dark;
    for (int i = 0; i < 7; ++i) dark += std::string(40, '.') + "\n";
    EXPECT_EQ(readFile("out"), dark);
}

TEST_F(Executable, ThresholdDecidesWhichGreysLight)
{
    QImage picture(2, 7, QImage::Format_RGB32);
    picture.fill(qRgb(150, 150, 150)); // brightness 59 %
    ASSERT_TRUE(picture.save("grey.bmp", "BMP"));
    EXPECT_EQ(run("LC_ALL=C", "--speed 1500 --radius 50 --image grey.bmp --threshold 60 --output lit.txt"), 0);
    EXPECT_EQ(run("LC_ALL=C", "--dump lit.txt"), 0);
    EXPECT_EQ(readFile("out").substr(0, 3), "##.");
    EXPECT_EQ(run("LC_ALL=C", "--speed 1500 --radius 50 --image grey.bmp --output dark.txt"), 0);
    EXPECT_EQ(run("LC_ALL=C", "--dump dark.txt"), 0);
    EXPECT_EQ(readFile("out").substr(0, 3), "...");
}

TEST_F(Executable, RefusesWhatIsNoPictureAndWritesNothing)
{
    writeFile("input.txt", "earlier");
    EXPECT_EQ(run("LC_ALL=C", "--speed 1500 --radius 50 --image art.txt"), 1);
    EXPECT_EQ(readFile("err"), "Cannot read art.txt as a picture: Unsupported image format.\n");
    EXPECT_EQ(readFile("out"), "");
    EXPECT_EQ(run("LC_ALL=C", "--speed 1500 --radius 50 --image missing.png"), 1);
    EXPECT_EQ(readFile("err"), "Cannot read missing.png: No such file or directory.\n");
    EXPECT_EQ(run("LC_ALL=C", "--speed 1500 --radius 50 --image art.txt --threshold 101"), 2);
    EXPECT_EQ(readFile("input.txt"), "earlier");
}

// Without the toolchain the run says which packages to install and writes nothing.
TEST_F(Executable, HexWithoutTheToolchainNamesThePackages)
{
    EXPECT_EQ(run("LC_ALL=C PATH=/nonexistent", "--speed 1500 --radius 50 --pattern art.txt --firmware m.c --hex m.hex"),
              1);
    EXPECT_EQ(readFile("err"), "Cannot build m.hex: avr-gcc or avr-objcopy is not installed: install the Debian "
                               "packages gcc-avr, binutils-avr and avr-libc.\n");
    EXPECT_FALSE(fs::exists("input.txt"));
    EXPECT_FALSE(fs::exists("m.c"));
    EXPECT_FALSE(fs::exists("m.hex"));
}

// The display program's .hex is the core's image with the table put in: no
// compiler on the path is needed.
TEST_F(Executable, DisplayHexNeedsNoToolchain)
{
    EXPECT_EQ(run("LC_ALL=C PATH=/nonexistent",
                  "--speed 1500 --radius 50 --pattern art.txt --target display --sync int0 --hex d.hex"),
              0);
    led::DisplaySettings settings;
    settings.mode = led::DisplayMode::Measured;
    settings.typedRpm = 1500;
    settings.radiusMm = 50;
    EXPECT_EQ(readFile("d.hex"), led::displayHex(led::parsePatternText(kWorkedExampleArt, "art.txt"), settings));
    EXPECT_EQ(readFile("input.txt"), kWorkedExampleFile);
}

TEST_F(Executable, AFullStandardOutputIsAFailure)
{
    EXPECT_EQ(run("LC_ALL=C", "--speed 1500 --radius 50 --pattern art.txt", "/dev/full"), 1);
    EXPECT_EQ(readFile("err"), kWorkedExampleWarning + "Cannot write the standard output.\n");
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
