// The host's avrdude run on its own: the ends the command line's tests do
// not reach (no avrdude at all, a run cancelled from another thread, a port
// that vanishes under it).
#include "ScratchFolder.h"
#include "host/process/AvrdudeRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <stdlib.h>
#include <thread>
#include <unistd.h>

namespace {

// A pseudo-terminal that nobody serves: avrdude opens it and waits for syncs.
class SilentPort {
public:
    SilentPort() : master_(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC))
    {
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) throw std::runtime_error("no pty");
        path_ = ::ptsname(master_);
    }
    ~SilentPort() { close(); }
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    const std::string& path() const { return path_; }
    // The master closed: the slave's node disappears, as an unplugged board's does.
    void close()
    {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }

private:
    int master_;
    std::string path_;
};

class AvrdudeRun : public ScratchFolder {
protected:
    led::FlashRequest request(const std::string& port)
    {
        writeFile("a.hex", ":00000001FF\n");
        return {led::findProgrammer("arduino"), "atmega328p", port, (folder() / "a.hex").string()};
    }
};

TEST_F(AvrdudeRun, NoAvrdudeOnThePathIsMissing)
{
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    ::setenv("PATH", folder().c_str(), 1);
    const led::FlashRun run = led::runAvrdude(request("/dev/ttyACM0"), nullptr);
    ::setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(run.failure, led::FlashFailure::AvrdudeMissing);
}

// Stopped while avrdude still waits for the bootloader: nothing was written.
TEST_F(AvrdudeRun, CancelEndsTheRun)
{
    SilentPort port;
    std::atomic<bool> cancel{false};
    std::jthread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        cancel = true;
    });
    const led::FlashRun run = led::runAvrdude(request(port.path()), &cancel);
    EXPECT_EQ(run.failure, led::FlashFailure::CancelledUntouched) << run.messages;
}

TEST_F(AvrdudeRun, APortThatVanishesEndsTheRun)
{
    SilentPort port;
    std::jthread unplug([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        port.close();
    });
    const led::FlashRun run = led::runAvrdude(request(port.path()), nullptr);
    EXPECT_EQ(run.failure, led::FlashFailure::PortUnusable) << run.messages;
}

} // namespace
