// save-signal-probe PATH SIGNAL: saves "new" to PATH with writeWholeFile and
// sends itself SIGNAL while the temporary file is complete but not yet in
// place (from the fsync before the rename, wrapped at link time), so that a
// test can see what a signal at the worst moment leaves behind. Exits 3 if
// the signal did not end it.

#include "core/files/TextFiles.h"

#include <csignal>
#include <cstdlib>
#include <string>

namespace {

int signalToSend = 0;

} // namespace

extern "C" int __real_fsync(int fd);

extern "C" int __wrap_fsync(int fd)
{
    if (signalToSend != 0) ::raise(signalToSend);
    return __real_fsync(fd);
}

int main(int argc, char** argv)
{
    constexpr int kNotEnded = 3;
    if (argc != 3) return EXIT_FAILURE;
    signalToSend = std::atoi(argv[2]);
    led::writeWholeFile(argv[1], "new");
    return kNotEnded;
}
