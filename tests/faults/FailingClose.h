#pragma once
// A seam in close(): the fault tests are linked with -Wl,--wrap=close, so
// every close() made in that executable, the core's included, passes through
// here and reaches the C library's close unchanged unless a failure is due.

#include <filesystem>

// Makes the next close() of the file at path report hostErrno, as a network
// file system does when data it held back cannot be written. The descriptor
// is released all the same, as Linux always does, so a leak stays visible.
void failNextCloseOf(const std::filesystem::path& path, int hostErrno);

// True while a failure set by failNextCloseOf has not yet been reported.
bool closeFailureIsPending();
