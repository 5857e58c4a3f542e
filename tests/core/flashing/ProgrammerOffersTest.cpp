// The programmers each chip is offered, as the window and the web page list
// them: the Arduino bootloader rows only for the chips whose boards carry
// one, at their boards' speed, and the USB programmers for every chip.

#include "core/flashing/ProgrammerOffers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Row {
    std::string name;
    std::string caption;
    std::optional<std::uint32_t> baud;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << row.name << " '" << row.caption << "' " << (row.baud ? std::to_string(*row.baud) : "-");
}

struct OfferCase {
    const char* chip;
    led::Language language;
    std::vector<Row> expected;
};

const Row kUsbasp{"usbasp", "USBasp", std::nullopt};
const Row kUsbtiny{"usbtiny", "USBtinyISP", std::nullopt};
const Row kAvrispmkii{"avrispmkii", "AVRISP mkII", std::nullopt};

TEST(ProgrammerOffers, BootloaderRowsOnlyWhereTheBoardsHaveOneAtTheirSpeed)
{
    using led::Language;
    const OfferCase cases[] = {
        {"ATmega328P", Language::Russian,
         {{"arduino", "Загрузчик Arduino (Uno, Nano), 115200 бод", 115200},
          {"arduino-old", "Загрузчик Arduino (Pro Mini, Nano до 2018 г.), 57600 бод", 57600},
          kUsbasp, kUsbtiny, kAvrispmkii}},
        {"ATmega328P", Language::English,
         {{"arduino", "Arduino bootloader (Uno, Nano), 115200 baud", 115200},
          {"arduino-old", "Arduino bootloader (Pro Mini, Nano before 2018), 57600 baud", 57600},
          kUsbasp, kUsbtiny, kAvrispmkii}},
        // The ATmega168 boards' bootloader has one speed, so one row, named for the chip.
        {"ATmega168", Language::Russian,
         {{"arduino", "Загрузчик Arduino (ATmega168), 19200 бод", 19200}, kUsbasp, kUsbtiny, kAvrispmkii}},
        {"ATmega168", Language::English,
         {{"arduino", "Arduino bootloader (ATmega168), 19200 baud", 19200}, kUsbasp, kUsbtiny, kAvrispmkii}},
        // No Arduino board carries these with a bootloader: the ISP header only.
        {"ATmega88", Language::Russian, {kUsbasp, kUsbtiny, kAvrispmkii}},
        {"ATmega8", Language::Russian, {kUsbasp, kUsbtiny, kAvrispmkii}},
    };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.chip);
        const led::ChipChoice* chip = led::findChip(c.chip);
        ASSERT_NE(chip, nullptr);
        std::vector<Row> rows;
        for (const led::ProgrammerOffer& offer : led::programmerOffers(*chip, c.language)) {
            rows.push_back({std::string(offer.programmer->name), offer.caption, offer.baud});
        }
        EXPECT_EQ(rows, c.expected);
    }
}

// A flashing dialog opens on the board's own bootloader, which is one of the
// rows offered for its chip.
TEST(ProgrammerOffers, EachBoardIsFlashedThroughItsOwnBootloaderRow)
{
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"uno", "arduino"},          {"nano", "arduino"},          {"nano-old", "arduino-old"},
        {"pro-mini-5v", "arduino-old"}, {"pro-mini-3v3", "arduino-old"},
    };
    for (const auto& [board, programmer] : expected) {
        const led::BoardChoice& row = *led::findBoard(board);
        ASSERT_NE(led::bootloaderOf(row), nullptr) << board;
        EXPECT_EQ(led::bootloaderOf(row)->name, programmer) << board;
        EXPECT_EQ(led::bootloaderBaud(*led::bootloaderOf(row), row.mmcu), row.bootloaderBaud) << board;
        const auto offers = led::programmerOffers(led::chipOf(row), led::Language::Russian);
        EXPECT_TRUE(std::any_of(offers.begin(), offers.end(), [&](const led::ProgrammerOffer& offer) {
            return offer.programmer == led::bootloaderOf(row);
        })) << board;
    }
    for (const led::ChipChoice& chip : led::chips()) EXPECT_EQ(led::bootloaderOf(led::bareBoardOf(chip)), nullptr);
}

TEST(ProgrammerOffers, NoneForAChipAvrdudeIsNotAskedAbout)
{
    const led::ChipChoice unknown{"ATtiny85", "attiny85", 20'000'000};
    EXPECT_TRUE(led::programmerOffers(unknown, led::Language::Russian).empty());
}

} // namespace
