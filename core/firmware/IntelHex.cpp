/*
 * Converts between flash bytes and Intel HEX text, and lays parsed segments out as one image. The
 * writer cuts each segment into records and emits an address record whenever the upper 16 address
 * bits change; the reader does the reverse, carrying the current base address from record to
 * record. Both rest on the same checksum rule: the bytes of a record, checksum included, add up to
 * 0 modulo 256. The reader refuses a malformed line by throwing, so a caller gets either the
 * complete list of segments or an exception.
 */
#include "core/firmware/IntelHex.h"

#include <algorithm>

namespace led {

namespace {

constexpr std::size_t kBytesPerRecord = 16; // as avr-objcopy writes them
constexpr std::uint8_t kData = 0x00;
constexpr std::uint8_t kEndOfFile = 0x01;
constexpr std::uint8_t kExtendedSegmentAddress = 0x02;
constexpr std::uint8_t kExtendedLinearAddress = 0x04;
// A record has only 16 bits for its address, so one setting of the upper half covers 0x10000
// addresses.
constexpr std::uint32_t kRecordAddressSpan = 0x10000;

void appendHexByte(std::string& text, std::uint8_t byte)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
}

// The count is written as a single byte, so data may hold at most 255 bytes; the callers here pass
// 16 or fewer.
void appendRecord(std::string& text, std::uint8_t type, std::uint16_t address, std::span<const std::uint8_t> data)
{
    // The sum is kept modulo 256 and its negation becomes the checksum. For the end record the
    // bytes are 00 00 00 01, the sum is 1 and the checksum is FF, which gives ":00000001FF".
    std::uint8_t sum = static_cast<std::uint8_t>(data.size() + (address >> 8) + (address & 0xFF) + type);
    text += ':';
    appendHexByte(text, static_cast<std::uint8_t>(data.size()));
    appendHexByte(text, static_cast<std::uint8_t>(address >> 8));
    appendHexByte(text, static_cast<std::uint8_t>(address & 0xFF));
    appendHexByte(text, type);
    for (const std::uint8_t byte : data) {
        appendHexByte(text, byte);
        sum = static_cast<std::uint8_t>(sum + byte);
    }
    appendHexByte(text, static_cast<std::uint8_t>(-sum));
    text += '\n';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

[[noreturn]] void refuse(std::size_t lineNumber, const std::string& why)
{
    throw BadIntelHex("Intel HEX line " + std::to_string(lineNumber) + ": " + why);
}

// Returns the whole record, not just its data: count, two address bytes, type, data, checksum. The
// length check guarantees that indexes 0 to 3 exist and that record[0] data bytes follow them,
// which readIntelHex relies on.
std::vector<std::uint8_t> recordBytes(std::string_view line, std::size_t lineNumber)
{
    if (line.empty() || line.front() != ':') refuse(lineNumber, "does not start with ':'");
    line.remove_prefix(1);
    if (line.size() % 2 != 0) refuse(lineNumber, "odd number of digits");
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < line.size(); i += 2) {
        const int high = hexDigit(line[i]);
        const int low = hexDigit(line[i + 1]);
        if (high < 0 || low < 0) refuse(lineNumber, "not a hexadecimal digit");
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    constexpr std::size_t kFrameBytes = 5; // count, address (2), type, checksum
    // The minimum is tested first, so bytes[0] is read only when it exists. A count of 0x10 needs
    // 16 + 5 = 21 bytes.
    if (bytes.size() < kFrameBytes || bytes.size() != bytes[0] + kFrameBytes) refuse(lineNumber, "wrong length");
    std::uint8_t sum = 0;
    for (const std::uint8_t byte : bytes) sum = static_cast<std::uint8_t>(sum + byte);
    if (sum != 0) refuse(lineNumber, "wrong checksum");
    return bytes;
}

} // namespace

std::string writeIntelHex(std::span<const HexSegment> segments)
{
    std::string text;
    // The upper half is taken as 0 until a record says otherwise, so data below 64 KB gets no
    // address record.
    std::uint32_t upper = 0;
    for (const HexSegment& segment : segments) {
        for (std::size_t done = 0; done < segment.bytes.size();) {
            const std::uint32_t address = segment.address + static_cast<std::uint32_t>(done);
            // Tested for difference, not growth, so a segment that goes back to a lower 64 KB
            // block gets its address record too.
            if (address / kRecordAddressSpan != upper) {
                upper = address / kRecordAddressSpan;
                const std::uint8_t base[] = {static_cast<std::uint8_t>(upper >> 8), static_cast<std::uint8_t>(upper)};
                appendRecord(text, kExtendedLinearAddress, 0, base);
            }
            // A record neither crosses a 64 KB boundary nor outgrows 16 bytes.
            const std::size_t toBoundary = kRecordAddressSpan - address % kRecordAddressSpan;
            // toBoundary is at least 1, so each turn makes progress. For 20 bytes at 0xFFF8 the
            // first record takes 8; the next turn writes an address record with 0001, then the
            // other 12 bytes at offset 0000.
            const std::size_t count = std::min({kBytesPerRecord, segment.bytes.size() - done, toBoundary});
            appendRecord(text, kData, static_cast<std::uint16_t>(address % kRecordAddressSpan),
                         std::span(segment.bytes).subspan(done, count));
            done += count;
        }
    }
    appendRecord(text, kEndOfFile, 0, {});
    return text;
}

std::vector<HexSegment> readIntelHex(std::string_view text)
{
    std::vector<HexSegment> segments;
    std::uint32_t base = 0;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its LF: the rest of the text is then taken as the line and the
        // loop ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank lines are skipped but have been counted, so the number in a message matches the
        // line in the text.
        if (line.empty()) continue;
        const std::vector<std::uint8_t> record = recordBytes(line, lineNumber);
        const std::uint8_t type = record[3];
        const auto data = std::span(record).subspan(4, record[0]);
        const std::uint32_t offset = static_cast<std::uint32_t>(record[1] << 8 | record[2]);
        // Whatever follows the end record is not looked at.
        if (type == kEndOfFile) return segments;
        if (type == kExtendedLinearAddress || type == kExtendedSegmentAddress) {
            if (data.size() != 2) refuse(lineNumber, "wrong length");
            const std::uint32_t value = static_cast<std::uint32_t>(data[0] << 8 | data[1]);
            // The linear form gives the upper 16 bits, the segment form a multiple of 16: linear
            // 0x0001 and segment 0x1000 both give the base 0x10000.
            base = type == kExtendedLinearAddress ? value << 16 : value << 4;
            continue;
        }
        if (type != kData) {
            // Only types 3 and 5 get this far, since the others up to 5 are handled above.
            if (type <= 5) continue; // start addresses: nothing for flash
            refuse(lineNumber, "unknown record type");
        }
        const std::uint32_t address = base + offset;
        // Data joins the last segment only when it starts exactly where that one ends. A gap, a
        // step back or an overlap opens a new segment, which keeps the file's order for
        // flashImage.
        if (segments.empty() || segments.back().address + segments.back().bytes.size() != address)
            segments.push_back({address, {}});
        segments.back().bytes.insert(segments.back().bytes.end(), data.begin(), data.end());
    }
    throw BadIntelHex("Intel HEX: no end-of-file record");
}

std::vector<std::uint8_t> flashImage(std::span<const HexSegment> segments)
{
    // The size is the highest end address, not the amount of data: one byte at 0x10000 gives an
    // image of 65537 bytes. No segments give an empty image.
    std::size_t size = 0;
    for (const HexSegment& segment : segments) size = std::max(size, segment.address + segment.bytes.size());
    constexpr std::uint8_t kErased = 0xFF;
    std::vector<std::uint8_t> image(size, kErased);
    for (const HexSegment& segment : segments) std::copy(segment.bytes.begin(), segment.bytes.end(), image.begin() + segment.address);
    return image;
}

} // namespace led
