// Inputs a careless script or an attacker hands the two readers: endless
// devices, files far too long, bytes no text file holds. Each is refused at
// once with a message naming the file, after reading at most the limit.

#include "ScratchFolder.h"
#include "WorkedExample.h"

#include "core/Errors.h"
#include "core/files/CodeFileReader.h"
#include "host/files/DescriptorInput.h"
#include "host/files/TextFiles.h"
#include "core/pattern/PatternText.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <istream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using led::kTextFileLimit;

// Selects the parser that refusalOf hands the text to once it has been read.
enum class Reader { Pattern, CodeFile };

// Twice the limit: long enough to be refused, quick to write.
const std::size_t kTooLong = 2 * kTextFileLimit;

// The limit is spelled out in digits here and in several expected messages below, so a change to
// kTextFileLimit means changing these texts too.
const std::string kTooLongReason =
    ": it is longer than 1048576 bytes, far more than a pattern or code file holds";

struct HostileInput {
    std::string name;
    Reader reader;
    std::string path;      // read with readWholeFile
    std::string content;   // written to path first, unless empty
    std::string message;   // the whole message of the refusal
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter, so a failure shows the case's name and not the raw bytes of the object.
void PrintTo(const HostileInput& input, std::ostream* out) { *out << input.name; }

// Either stage may refuse: the reading, for length, or the parser, for content. The path is also
// passed to the parser as the name to use in its messages. If nothing throws, the result is a text
// that equals none of the expected messages, so the test fails with a readable difference.
std::string refusalOf(Reader reader, const std::string& path)
{
    try {
        const std::string text = led::readWholeFile(path);
        if (reader == Reader::Pattern) {
            led::parsePatternText(text, path);
        } else {
            led::readCodeFilePattern(text, path);
        }
    } catch (const led::Exception& error) {
        return error.message();
    }
    return "<accepted>";
}

class HostileFile : public ScratchFolder, public ::testing::WithParamInterface<HostileInput> {};

TEST_P(HostileFile, IsRefusedWithItsMessage)
{
    const HostileInput& input = GetParam();
    // The device rows have empty content, so nothing is ever written to /dev/zero or /dev/urandom.
    if (!input.content.empty()) writeFile(input.path, input.content);
    EXPECT_EQ(refusalOf(input.reader, input.path), input.message);
}

// Makes a full pattern of 7 rows with 40 cells each. With "\r" as line end there is no newline at
// all, so a reader sees one line whose 41st character is the first "\r".
std::string rowsOf(char cell, const std::string& lineEnd)
{
    std::string text;
    for (int row = 0; row < 7; ++row) text += std::string(40, cell) + lineEnd;
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, HostileFile,
    ::testing::Values(
        HostileInput{"PatternFromDevZero", Reader::Pattern, "/dev/zero", "", "Cannot read /dev/zero" + kTooLongReason},
        HostileInput{"PatternFromDevUrandom", Reader::Pattern, "/dev/urandom", "",
                     "Cannot read /dev/urandom" + kTooLongReason},
        HostileInput{"CodeFileFromDevZero", Reader::CodeFile, "/dev/zero", "", "Cannot read /dev/zero" + kTooLongReason},
        HostileInput{"CodeFileFromDevUrandom", Reader::CodeFile, "/dev/urandom", "",
                     "Cannot read /dev/urandom" + kTooLongReason},
        HostileInput{"PatternOfHugeNewlines", Reader::Pattern, "lines.txt", std::string(kTooLong, '\n'),
                     "Cannot read lines.txt" + kTooLongReason},
        HostileInput{"CodeFileOfHugeNewlines", Reader::CodeFile, "lines.txt", std::string(kTooLong, '\n'),
                     "Cannot read lines.txt" + kTooLongReason},
        HostileInput{"PatternOfHugeLine", Reader::Pattern, "line.txt", std::string(kTooLong, '#'),
                     "Cannot read line.txt" + kTooLongReason},
        HostileInput{"CodeFileOfHugeLine", Reader::CodeFile, "line.txt", std::string(kTooLong, '/'),
                     "Cannot read line.txt" + kTooLongReason},
        // Up to the limit the text is read, and the readers look at it a
        // line at a time.
        HostileInput{"PatternOfNewlinesUpToTheLimit", Reader::Pattern, "lines.txt", std::string(kTextFileLimit, '\n'),
                     "lines.txt, line 1048577: the file ends after 0 rows; a pattern has 7 rows"},
        HostileInput{"CodeFileOfNewlinesUpToTheLimit", Reader::CodeFile, "lines.txt", std::string(kTextFileLimit, '\n'),
                     "lines.txt, line 1: expected a column closing \"delay_us(...);\" (not a code file of this program)"},
        HostileInput{"PatternOfALineUpToTheLimit", Reader::Pattern, "line.txt", std::string(kTextFileLimit, '#'),
                     "line.txt, line 1, column 41: the row has 1048576 cells instead of 40"},
        HostileInput{"PatternOfNuls", Reader::Pattern, "nuls.txt", std::string(100, '\0'),
                     "nuls.txt, line 1, column 1: \"" + std::string(1, '\0') + "\" is neither \"#\" (lit) nor \".\" (dark)"},
        HostileInput{"CodeFileOfNuls", Reader::CodeFile, "nuls.txt", std::string(100, '\0') + "\r\n",
                     "nuls.txt, line 1: expected a column closing \"delay_us(...);\" (not a code file of this program)"},
        HostileInput{"PatternOfInvalidUtf8", Reader::Pattern, "bad.txt", "\xff\xfe#.\n",
                     "bad.txt, line 1, column 1: the byte \\xFF is not part of a UTF-8 character"},
        HostileInput{"CodeFileOfInvalidUtf8", Reader::CodeFile, "bad.txt", "//\xc0\xaf\r\n",
                     "bad.txt, line 1: expected a cell number from 1 to 280 after \"//\" (not a code file of this program)"},
        HostileInput{"PatternOfCrOnlyLines", Reader::Pattern, "cr.txt", rowsOf('.', "\r"),
                     "cr.txt, line 1, column 41: \"\r\" is neither \"#\" (lit) nor \".\" (dark)"},
        HostileInput{"CodeFileOfCrOnlyLines", Reader::CodeFile, "cr.txt", "//end\rdelay_us(1421);\rPORTB=0;\r",
                     "cr.txt, line 1: the last line has no line end (not a code file of this program)"}),
    [](const auto& info) { return info.param.name; });

// A byte order mark is the reader's business, not the file reading's: the
// bytes come through as they are.
TEST_F(ScratchFolder, ReadingKeepsAByteOrderMark)
{
    const std::string text = "\xef\xbb\xbf" + rowsOf('#', "\n");
    writeFile("bom.txt", text);
    EXPECT_EQ(led::readWholeFile("bom.txt"), text);
}

TEST_F(ScratchFolder, AFileOfExactlyTheLimitIsRead)
{
    writeFile("full.txt", std::string(kTextFileLimit, '.'));
    EXPECT_EQ(led::readWholeFile("full.txt").size(), kTextFileLimit);
}

// A picture may be far larger than a pattern, and is refused only past its
// own limit, named as a picture.
TEST_F(ScratchFolder, APictureHasALimitOfItsOwn)
{
    writeFile("photo.png", std::string(2 * kTextFileLimit, 'x'));
    // The same size is refused under the default limit, so this passes only if the limit given as
    // argument replaces it.
    EXPECT_EQ(led::readWholeFile("photo.png", led::kPictureFileRead).size(), 2 * kTextFileLimit);
    // The second member is the end of the sentence in the message, after "far more than", so it
    // has to carry its own verb.
    const led::ReadLimit tiny{16, "a picture to import needs"};
    try {
        led::readWholeFile("photo.png", tiny);
        ADD_FAILURE() << "no error";
    } catch (const led::Exception& error) {
        EXPECT_EQ(error.message(), "Cannot read photo.png: it is longer than 16 bytes, far more than a picture to "
                                   "import needs");
    }
}

// The name "standard input" serves only the messages; the bytes come from whichever stream is
// passed in.
std::string streamRefusal(std::istream& in)
{
    try {
        led::readWholeStream(in, "standard input");
    } catch (const led::Exception& error) {
        return error.message();
    }
    return "<accepted>";
}

TEST(StandardInput, LongerThanTheLimitIsRefused)
{
    // One byte over is the smallest input that must be refused. Together with the next test it
    // shows that the limit itself is still allowed.
    std::istringstream in(std::string(kTextFileLimit + 1, '\n'));
    EXPECT_EQ(streamRefusal(in), "Cannot read standard input" + kTooLongReason);
}

TEST(StandardInput, ExactlyTheLimitIsRead)
{
    std::istringstream in(std::string(kTextFileLimit, '\n'));
    EXPECT_EQ(led::readWholeStream(in, "standard input").size(), kTextFileLimit);
}

// Reads name through a DescriptorInput, as the program reads its standard input.
std::string descriptorRefusal(const char* path, int flags)
{
    const int fd = ::open(path, flags | O_CLOEXEC);
    // A failed open gets a text of its own, so it cannot be mistaken for a refusal by the reading
    // code.
    if (fd < 0) return "<cannot open>";
    // The stream keeps a pointer to this buffer, so the buffer is declared first and outlives it.
    // The descriptor stays open until the last read is done.
    led::DescriptorInput buffer(fd, "standard input");
    std::istream in(&buffer);
    std::string refusal = streamRefusal(in);
    ::close(fd);
    return refusal;
}

TEST(StandardInput, ADirectoryIsAReadErrorNotAnEmptyFile)
{
    // A directory can be opened for reading, but read() on it fails with EISDIR. A plain stream
    // would treat that failure like the end of the input, so the test asks for the system's reason
    // in the message.
    EXPECT_EQ(descriptorRefusal(".", O_RDONLY | O_DIRECTORY), "Cannot read standard input: Is a directory");
}

TEST(StandardInput, AnEndlessDeviceIsRefusedAtTheLimit)
{
    // The device never reports an end, so code that looked for the end before checking the length
    // would never return.
    EXPECT_EQ(descriptorRefusal("/dev/zero", O_RDONLY), "Cannot read standard input" + kTooLongReason);
}

TEST(StandardInput, AnEndlessPipeIsRefusedAtTheLimit)
{
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    // The child closes its copy of the read end first. If it kept that copy, the pipe would still
    // have a reader after the parent closed its own, and the child's writes would block and never
    // fail. It leaves through _exit so that it does not go on to run the rest of the tests as a
    // second process.
    if (writer == 0) {
        // Like `yes`: writes lines until the reader goes away.
        ::close(ends[0]);
        const char lines[] = "y\ny\ny\ny\n";
        // sizeof counts the terminating NUL as well, so one is taken off and 8 bytes go out each
        // time.
        while (::write(ends[1], lines, sizeof lines - 1) > 0) {}
        ::_exit(0);
    }
    ::close(ends[1]);
    {
        // The inner block ends the stream and its buffer before the descriptor under them is
        // closed.
        led::DescriptorInput buffer(ends[0], "standard input");
        std::istream in(&buffer);
        EXPECT_EQ(streamRefusal(in), "Cannot read standard input" + kTooLongReason);
    }
    ::close(ends[0]); // the writer now fails with EPIPE and ends
    // Waiting has to come after the read end is closed: until then the child may be blocked on a
    // full pipe, and the two processes would wait for each other.
    int status = 0;
    ::waitpid(writer, &status, 0);
}

TEST(StandardInput, ReadsAllOfAShortInput)
{
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    const std::string art = rowsOf('#', "\n");
    // The text is 7 * 41 = 287 bytes and fits into an empty pipe, so this write returns although
    // nobody is reading yet. The write end is closed before the reading starts, since the reader
    // sees the end of the input only when no writer is left.
    ASSERT_EQ(::write(ends[1], art.data(), art.size()), static_cast<ssize_t>(art.size()));
    ::close(ends[1]);
    led::DescriptorInput buffer(ends[0], "standard input");
    std::istream in(&buffer);
    EXPECT_EQ(led::readWholeStream(in, "standard input"), art);
    ::close(ends[0]);
}

} // namespace
