#pragma once
// An input stream buffer that reads an open file descriptor (0 for the
// standard input) with read(2). std::cin takes a read error for the end of
// its input, so a directory given as the standard input would read as an
// empty file; this buffer throws led::Exception instead, "Cannot read <name>:
// <the system's reason>". An istream turns that into badbit, or passes it on
// when its exceptions include badbit, as readWholeStream's do.

#include <streambuf>
#include <string>

namespace led {

class DescriptorInput : public std::streambuf {
public:
    // fd stays open: it belongs to the caller.
    DescriptorInput(int fd, std::string name);

protected:
    int_type underflow() override;

private:
    static constexpr std::size_t kBufferSize = 65536;

    int fd_;
    std::string name_;
    char buffer_[kBufferSize];
};

} // namespace led
