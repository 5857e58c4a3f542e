// The phases a flashing run's bar names, and the countdown of avrdude's
// tries while the bootloader is awaited (two tries of 6.2 s).
#include "core/flashing/FlashProgressText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using led::FlashPhase;
using led::Language;
using std::chrono::milliseconds;

struct PhaseCase {
    FlashPhase phase;
    const char* programmer;
    milliseconds elapsed;
    Language language;
    std::string expected;
};

TEST(FlashProgressText, NamesThePhaseAndTheSecondsLeftToReachTheBootloader)
{
    const PhaseCase cases[] = {
        {FlashPhase::Connecting, "arduino", milliseconds{0}, Language::English, "Waiting for the bootloader: 13 s left"},
        {FlashPhase::Connecting, "arduino-old", milliseconds{400}, Language::Russian, "Ожидание загрузчика: ещё 12 с"},
        {FlashPhase::Connecting, "arduino", milliseconds{11'401}, Language::English,
         "Waiting for the bootloader: 1 s left"},
        // avrdude is past its bound and about to give up: never a negative count.
        {FlashPhase::Connecting, "arduino", milliseconds{12'400}, Language::English,
         "Waiting for the bootloader: 0 s left"},
        {FlashPhase::Connecting, "arduino", milliseconds{60'000}, Language::English,
         "Waiting for the bootloader: 0 s left"},
        // A USB programmer is found or missed at once: no countdown.
        {FlashPhase::Connecting, "usbasp", milliseconds{0}, Language::Russian, "Подключение к программатору"},
        {FlashPhase::Writing, "arduino", milliseconds{3000}, Language::Russian, "Запись"},
        {FlashPhase::Verifying, "usbtiny", milliseconds{3000}, Language::English, "Verifying"},
    };
    for (const PhaseCase& c : cases) {
        const led::FlashRequest request{led::findProgrammer(c.programmer), "atmega328p", "/dev/ttyACM0", {}};
        led::FlashProgress progress;
        progress.phase = c.phase;
        EXPECT_EQ(led::flashPhaseText(progress, request, c.elapsed, c.language), c.expected)
            << c.programmer << " " << c.elapsed.count();
    }
}

TEST(FlashProgressText, NoPortSaysToPlugTheBoardInAndJoinDialout)
{
    for (const Language language : {Language::English, Language::Russian}) {
        const std::string text = led::noSerialPortText(language);
        EXPECT_NE(text.find("USB"), std::string::npos) << text;
        EXPECT_NE(text.find("sudo adduser $USER dialout"), std::string::npos) << text;
    }
}

} // namespace
