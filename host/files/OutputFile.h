#pragma once
// A file written from start to end within one scope: created (or emptied)
// when constructed, its bytes collected in a buffer and written out when the
// buffer is full or the file is closed. Every failure throws EInOutError
// with the error number of HostErrorNumbers.h.
//
// One writer at a time: the file is opened without being emptied, locked
// exclusively (flock) without waiting, and only then emptied; the lock is
// held until the file is closed. While another OutputFile, in this or any
// other process, holds the file, constructing one fails with EInOutError 32
// ("I/O error 32") and leaves that file as it is; so two runs never mix their
// bytes in one file. Readers are not held back. Where the file system cannot
// lock at all, the file is written without a lock rather than not at all.
// Only regular files are locked: a device (/dev/null) or a FIFO has no
// content to keep whole, and many programs may write to it at once.
//
// A name for one of this process's own descriptors ("-", /dev/stdout,
// /dev/fd/N, ...; see OwnDescriptor.h) is not opened again: the bytes go
// through that descriptor, where it stands, neither locked nor emptied, so
// that "--output - >>log" appends to the log and a pipe gets them in order.
//
// Opening never waits: a FIFO without a reader (or any file whose opening
// would block) fails at once, with the number of HostErrorNumbers.h, instead
// of freezing the program.
//
// If the scope is left before close(), for instance by an exception between
// two writes, the destructor writes out what was collected so far and closes
// the file quietly: the file then holds a leading part of its content.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

namespace led {

class OutputFile {
public:
    explicit OutputFile(const std::filesystem::path& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Adds bytes at the end of what was written before.
    void write(std::string_view bytes);

    // Writes out what is pending and closes the file.
    void close();

private:
    static int openLockedAndEmptied(const std::filesystem::path& path);
    void writePending();
    void writeAll(std::string_view bytes);

    std::unique_ptr<char[]> buffer_; // made before the file is opened, so that failing to make it leaks nothing
    int fd_ = -1;
    std::size_t pending_ = 0; // bytes of buffer_ not yet written
};

} // namespace led
