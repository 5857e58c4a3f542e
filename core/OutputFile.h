#pragma once
// A text file written from start to end within one scope: created (or
// emptied) when constructed, its lines collected in memory and written out
// when it is closed. Every failure throws EInOutError with the error number
// of HostErrorNumbers.h.
//
// While the file is open it holds an advisory write lock, so that cooperating
// programs can read it but know not to write it.
//
// If the scope is left before close(), for instance by an exception between
// two lines, the destructor writes out the lines collected so far and closes
// the file quietly: the file then holds a leading part of its content.

#include <filesystem>
#include <initializer_list>
#include <string>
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
    void writePending();

    int fd_ = -1;
    std::string pending_;
};

} // namespace led
