/*
 * Checks the Intel HEX writer and reader against records written out by hand, against each other
 * and against damaged input, then the flattening of segments into one flash image.
 */
#include "core/firmware/IntelHex.h"

#include <gtest/gtest.h>

#include <vector>

using led::HexSegment;

namespace {

// The checksum brings the record's byte sum to zero: 04 + 0C + 94 + 34 is D8, so 28 follows.
// Addresses have 16 bits, so 0x10000 first needs a type 04 record with the upper half, 0001.
TEST(IntelHex, WritesRecordsAsAvrObjcopyDoes)
{
    const std::vector<HexSegment> segments = {{0x0000, {0x0C, 0x94, 0x34, 0x00}}, {0x10000, {0xAA}}};
    EXPECT_EQ(led::writeIntelHex(segments), ":040000000C94340028\n"
                                            ":020000040001F9\n"
                                            ":01000000AA55\n"
                                            ":00000001FF\n");
}

// The 40 bytes split into 16, 16 and 8, the last at 0x17A0.
TEST(IntelHex, SplitsLongSegmentsIntoSixteenByteRecords)
{
    std::vector<std::uint8_t> bytes(40);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
    const std::string text = led::writeIntelHex(std::vector<HexSegment>{{0x1780, bytes}});
    EXPECT_EQ(text.substr(0, 9), ":10178000");
    EXPECT_NE(text.find("\n:0817A000"), std::string::npos) << text;
}

TEST(IntelHex, ReadsBackWhatItWrites)
{
    std::vector<std::uint8_t> table(128, 0x5A);
    // The last segment crosses 0x20000, so the reader must join its data across a new upper
    // address.
    const std::vector<HexSegment> segments = {{0, {1, 2, 3}}, {0x1780, table}, {0x1FFF0, std::vector<std::uint8_t>(40, 7)}};
    EXPECT_EQ(led::readIntelHex(led::writeIntelHex(segments)), segments);
}

TEST(IntelHex, RefusesWhatIsNotIntelHex)
{
    for (const char* text : {":040000000C94340029\n:00000001FF\n", // checksum
                             ":040000000C943400\n:00000001FF\n",   // length
                             "040000000C94340028\n:00000001FF\n",  // no colon
                             ":040000000C94340028\n",              // no end record
                             ":0400000G0C94340028\n:00000001FF\n"}) {
        EXPECT_THROW(led::readIntelHex(text), led::BadIntelHex) << text;
    }
}

TEST(IntelHex, FillsTheGapsOfTheFlashWithErasedBytes)
{
    const std::vector<HexSegment> segments = {{0, {1, 2}}, {4, {5}}};
    EXPECT_EQ(led::flashImage(segments), (std::vector<std::uint8_t>{1, 2, 0xFF, 0xFF, 5}));
}

} // namespace
