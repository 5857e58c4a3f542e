#pragma once
// A text file written from start to end within one scope: created (or
// emptied) when constructed, its lines collected in a buffer and written out
// when the buffer is full or the file is closed. Every failure throws
// EInOutError with the error number of HostErrorNumbers.h.
//
// If the scope is left before close(), for instance by an exception between
// two lines, the destructor writes out the lines collected so far and closes
// the file quietly: the file then holds a leading part of its content.

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string_view>

namespace led {

class OutputFile {
public:
    explicit OutputFile(const std::filesystem::path& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Adds line and a CR LF line end.
    void writeLine(std::string_view line);
    // Adds the pieces one after another as one line, and a CR LF line end;
    // the line is never built as a string of its own.
    void writeLine(std::initializer_list<std::string_view> pieces);

    // Writes out what is pending and closes the file.
    void close();

private:
    void append(std::string_view bytes);
    void writePending();
    void writeAll(std::string_view bytes);

    int fd_ = -1;
    std::unique_ptr<char[]> buffer_;
    std::size_t pending_ = 0; // bytes of buffer_ not yet written
};

} // namespace led
