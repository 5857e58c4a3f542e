/*
 * Reduces a parsed .hex to one number, the end of its highest segment, and compares that with the
 * chip's flash and then with the part the programmer may write. The first check that fails chooses
 * the sentence.
 */
#include "core/flashing/FlashableHex.h"

#include "core/firmware/IntelHex.h"
#include "core/sentences/Catalogue.h"

#include <algorithm>
#include <vector>

namespace led {

namespace {

// One past the last address any segment writes; 64 bits, as a record's
// address may lie anywhere in the 32-bit space.
std::uint64_t programEnd(const std::vector<HexSegment>& segments)
{
    std::uint64_t end = 0;
    for (const HexSegment& segment : segments) {
        if (!segment.bytes.empty()) end = std::max<std::uint64_t>(end, segment.address + segment.bytes.size());
    }
    return end;
}

std::string_view captionOf(const BoardChoice& board, Language language)
{
    return language == Language::Russian ? board.russian : board.english;
}

} // namespace

std::uint32_t writableFlashBytes(const BoardChoice& board, const Programmer& programmer)
{
    const std::uint32_t flash = chipOf(board).flashBytes;
    // The subtraction is unsigned, so bootloaderBytes must not exceed the chip's flash. With 32768
    // bytes of flash and a 512-byte bootloader, 32256 remain.
    return needsPort(programmer) ? flash - board.bootloaderBytes : flash;
}

std::string flashableHexRefusal(std::string_view hex, std::string_view fileName, const BoardChoice& board,
                                const Programmer& programmer, Language language)
{
    using K = SentenceKey;
    std::vector<HexSegment> segments;
    try {
        segments = readIntelHex(hex);
    } catch (const BadIntelHex& bad) {
        return sentence(K::FlashHexNotIntelHex, language, {fileName, bad.message()});
    }
    const std::uint64_t end = programEnd(segments);
    // Any byte puts the end at 1 or higher, so 0 means that no segment holds data.
    if (end == 0) return sentence(K::FlashHexEmpty, language, {fileName});
    const ChipChoice& chip = chipOf(board);
    // Checked before the bootloader limit, so a program too big for the chip is not reported as a
    // bootloader clash. The end is exclusive, so one equal to flashBytes still fits.
    if (end > chip.flashBytes) {
        return sentence(K::FlashHexPastFlash, language,
                        {fileName, std::to_string(end), chip.name, std::to_string(chip.flashBytes)});
    }
    const std::uint32_t writable = writableFlashBytes(board, programmer);
    if (end > writable) {
        return sentence(K::FlashHexIntoBootloader, language,
                        {fileName, std::to_string(end), captionOf(board, language), std::to_string(writable),
                         std::to_string(board.bootloaderBytes)});
    }
    return {};
}

} // namespace led
