#pragma once
// A file written from start to end within one scope: created (or emptied)
// when constructed, its bytes collected in a buffer and written out when the
// buffer is full or the file is closed. Every failure throws EInOutError
// with the error number of HostErrorNumbers.h.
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
    void writePending();
    void writeAll(std::string_view bytes);

    int fd_ = -1;
    std::unique_ptr<char[]> buffer_;
    std::size_t pending_ = 0; // bytes of buffer_ not yet written
};

} // namespace led
