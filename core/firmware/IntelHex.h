#pragma once
// Intel HEX, as avr-objcopy writes it and avrdude reads it: data records of
// up to 16 bytes, an extended linear address record before data past 64 KB,
// and the end-of-file record, each line ending in LF.

#include "core/Errors.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace led {

// Bytes at consecutive flash addresses.
struct HexSegment {
    std::uint32_t address = 0;
    std::vector<std::uint8_t> bytes;
    friend bool operator==(const HexSegment&, const HexSegment&) = default;
};

// A text that is not Intel HEX (a bad character, length or checksum, an
// unknown record type, no end record); the message names the line.
class BadIntelHex : public Exception {
public:
    using Exception::Exception;
};

std::string writeIntelHex(std::span<const HexSegment> segments);

// The data of every record, neighbouring records joined into one segment,
// in the file's order. Throws BadIntelHex.
std::vector<HexSegment> readIntelHex(std::string_view text);

// Flash as a programmer fills it: from address 0 to the last byte of any
// segment, with 0xFF where no segment writes (a later segment wins).
std::vector<std::uint8_t> flashImage(std::span<const HexSegment> segments);

} // namespace led
