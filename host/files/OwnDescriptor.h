#pragma once
// Output names that stand for a descriptor this process already has open:
// "-" and /dev/stdout (1), /dev/stderr (2), /dev/fd/N and /proc/self/fd/N
// (N), and /proc/<this process's id>/fd/N. Such an output is written through
// that descriptor, at the position where it stands: a file the shell opened
// for appending (>>) keeps its content and gets the bytes at its end, a file
// opened by > gets them after what was written to it before, a pipe or a
// terminal gets them in order. Opening the name again would do none of this:
// it would empty the file, start at its offset 0, or fail for a pipe
// ("/proc/self/fd/1" leads to "pipe:[...]", a name no file has).

#include <filesystem>
#include <optional>

namespace led {

// The descriptor that path names, or nothing for any other path. Only the
// spellings above count; the descriptor need not be open (a write to it then
// fails with EBADF).
std::optional<int> ownDescriptorNamed(const std::filesystem::path& path);

// True when descriptors a and b lead to one file (one pipe, one terminal,
// one regular file), as "2>&1" or "3>&1" makes them.
bool descriptorsShareAFile(int a, int b);

} // namespace led
