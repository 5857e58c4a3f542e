// The one write loop under every file writer: whole writes at the
// descriptor's position, a shared descriptor left non-blocking, and the
// error numbers that each writer turns into its own message.

#include "host/files/FileDescriptor.h"
#include "host/files/WriteLoop.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// Far more than a pipe holds (64 KiB on Linux), so the writer must wait.
constexpr std::size_t kMoreThanAPipeHolds = 1024 * 1024;

std::string countingBytes(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

std::string readToEnd(int fd)
{
    std::string text;
    char chunk[4096];
    for (ssize_t count; (count = ::read(fd, chunk, sizeof chunk)) != 0;) {
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) break;
        text.append(chunk, static_cast<std::size_t>(count));
    }
    return text;
}

// SIGPIPE ignored for one scope, as ledcodegen-cli ignores it, so that a
// write to a pipe without a reader fails with EPIPE.
class IgnoredBrokenPipe {
public:
    IgnoredBrokenPipe() : saved_(std::signal(SIGPIPE, SIG_IGN)) {}
    ~IgnoredBrokenPipe() { std::signal(SIGPIPE, saved_); }
    IgnoredBrokenPipe(const IgnoredBrokenPipe&) = delete;
    IgnoredBrokenPipe& operator=(const IgnoredBrokenPipe&) = delete;

private:
    void (*saved_)(int);
};

TEST(WriteLoop, WritesEveryByteToAPipeLeftNonBlocking)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    led::FileDescriptor readEnd(ends[0]);
    led::FileDescriptor writeEnd(ends[1]);
    ASSERT_EQ(::fcntl(writeEnd.get(), F_SETFL, ::fcntl(writeEnd.get(), F_GETFL) | O_NONBLOCK), 0);
    const std::string bytes = countingBytes(kMoreThanAPipeHolds);

    std::string received;
    std::thread reader([&] { received = readToEnd(readEnd.get()); });
    const int result = led::writeWhole(writeEnd.get(), bytes);
    writeEnd.close();
    reader.join();

    EXPECT_EQ(result, 0);
    EXPECT_TRUE(received == bytes) << "received " << received.size() << " of " << bytes.size() << " bytes";
}

TEST(WriteLoop, ReturnsTheErrorNumberOfTheFailingWrite)
{
    const IgnoredBrokenPipe ignored;
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    led::FileDescriptor readerGone(ends[1]);
    EXPECT_EQ(led::writeWhole(readerGone.get(), "lost"), EPIPE);

    led::FileDescriptor full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
    ASSERT_TRUE(full.isOpen());
    EXPECT_EQ(led::writeWhole(full.get(), "lost"), ENOSPC);
}

TEST(WriteLoop, OpeningAFifoWithoutAReaderFailsAtOnce)
{
    char folder[] = "/tmp/write-loop-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string fifo = std::string(folder) + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    errno = 0;
    EXPECT_EQ(led::openForWritingWithoutWaiting(fifo, 0), -1);
    EXPECT_EQ(errno, ENXIO);

    // With a reader it opens, and blocks again as usual.
    led::FileDescriptor reader(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    led::FileDescriptor writer(led::openForWritingWithoutWaiting(fifo, 0));
    ASSERT_TRUE(writer.isOpen());
    EXPECT_EQ(::fcntl(writer.get(), F_GETFL) & O_NONBLOCK, 0);
    ::unlink(fifo.c_str());
    ::rmdir(folder);
}

} // namespace
