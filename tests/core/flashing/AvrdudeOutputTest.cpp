// avrdude 7.1's messages, as it gave them against a simulated Uno, a missing
// port, a plain file and absent USB programmers.
#include "core/flashing/AvrdudeOutput.h"
#include "core/flashing/FlashFailureText.h"

#include <gtest/gtest.h>

namespace {

using led::FlashFailure;

// A whole successful run, shared by the classification, progress and phase tables. It holds "OS
// error" twice although nothing failed, so the word "error" alone must not count as a failure.
constexpr const char* kVerified = "avrdude OS error: ioctl(\"TIOCMGET\"): Inappropriate ioctl for device\n"
                                  "avrdude: AVR device initialized and ready to accept instructions\n"
                                  "avrdude: device signature = 0x1e950f (probably m328p)\n"
                                  "avrdude: writing 3000 bytes flash ...\n\n"
                                  "Writing | ################################################## | 100% 0.08s\n\n"
                                  "avrdude: 3000 bytes of flash written\n"
                                  "Reading | ################################################## | 100% 0.29s\n\n"
                                  "avrdude: 3000 bytes of flash verified\n"
                                  "avrdude OS error: ioctl(\"TIOCMGET\"): Inappropriate ioctl for device\n\n"
                                  "avrdude done.  Thank you.\n";

struct OutputCase {
    const char* what;
    const char* output;
    // Whether avrdude's exit status was a success. It can overrule the text: kVerified gives None
    // with true but Other with false.
    bool exitedWell;
    FlashFailure expected;
};

// Several outputs hold more than one telling line, and the more specific one has to win. "unable
// to open programmer" closes the missing port, the denied port, the silent bootloader and the
// absent USBasp, yet these give four different failures; standing alone with "port usb" it means
// ProgrammerNotFound. The hint about -F is no guide either: it follows both a wrong signature,
// which is SignatureMismatch, and an invalid one, which is NoAnswer because no chip replied.
TEST(AvrdudeOutput, FailuresAreToldFromAvrdudesMessages)
{
    const OutputCase cases[] = {
        {"verified, with a pty's TIOCMGET warnings", kVerified, true, FlashFailure::None},
        {"verified text but a failing status", kVerified, false, FlashFailure::Other},
        {"no such port",
         "avrdude OS error: cannot open port /dev/ttyUSB9: No such file or directory\n"
         "avrdude error: unable to open programmer arduino on port /dev/ttyUSB9\n",
         false, FlashFailure::PortUnusable},
        {"a plain file for a port",
         "avrdude OS error: cannot set attributes for port /tmp/a.hex: Inappropriate ioctl for device\n"
         "avrdude error: unable to open programmer arduino on port /tmp/a.hex\n",
         false, FlashFailure::PortUnusable},
        {"a port of another group",
         "avrdude OS error: cannot open port /dev/ttyACM0: Permission denied\n"
         "avrdude error: unable to open programmer arduino on port /dev/ttyACM0\n",
         false, FlashFailure::PortPermission},
        {"a port held by a serial monitor",
         "avrdude OS error: cannot open port /dev/ttyACM0: Device or resource busy\n", false,
         FlashFailure::PortUnusable},
        {"no bootloader",
         "avrdude error: programmer is not responding\n"
         "avrdude warning: attempt 1 of 1: not in sync: resp=0x00\n"
         "avrdude error: unable to open programmer arduino on port /dev/pts/1\n",
         false, FlashFailure::NoAnswer},
        {"another chip",
         "avrdude: device signature = 0x1e9514 (probably m328)\n"
         "avrdude error: expected signature for ATmega328P is 1E 95 0F\n"
         "        double check chip or use -F to override this check\n",
         false, FlashFailure::SignatureMismatch},
        {"no chip on the ISP header",
         "avrdude error: Yikes!  Invalid device signature.\n"
         "        Double check connections and try again, or use -F to override\n",
         false, FlashFailure::NoAnswer},
        {"flash read back differs",
         "avrdude error: verification mismatch, first mismatch at byte 0x0040\n"
         "        0x0c != 0xff\n",
         false, FlashFailure::VerifyMismatch},
        {"no USBasp",
         "avrdude error: cannot find USB device with vid=0x16c0 pid=0x5dc vendor='www.fischl.de' product='USBasp'\n"
         "avrdude error: unable to open programmer usbasp on port usb\n",
         false, FlashFailure::ProgrammerNotFound},
        {"no AVRISP mkII", "avrdude error: unable to open programmer avrispmkII on port usb\n", false,
         FlashFailure::ProgrammerNotFound},
        {"something else", "avrdude error: out of memory\n", false, FlashFailure::Other},
    };
    for (const OutputCase& c : cases) {
        EXPECT_EQ(led::classifyAvrdudeOutput(c.output, c.exitedWell), c.expected) << c.what;
    }
}

// The signature ends at the space before the bracket or at the line's end, and keeps its 0x
// prefix. Output without a signature line gives an empty string, not an error.
TEST(AvrdudeOutput, SignatureFoundIsTakenAsPrinted)
{
    EXPECT_EQ(led::foundSignature("avrdude: device signature = 0x1e9514 (probably m328)\n"), "0x1e9514");
    EXPECT_EQ(led::foundSignature("avrdude: device signature = 0x1e9514\n"), "0x1e9514");
    EXPECT_EQ(led::foundSignature("avrdude error: programmer is not responding\n"), "");
}

struct ProgressCase {
    const char* output;
    // False until a reading bar follows a writing one; a reading bar alone leaves it false.
    bool verifying;
    // One scale for both passes. A bar is 50 marks long, so each mark is one percent: 21 marks of
    // writing give 21, and a full writing bar plus 10 marks of reading gives 50 + 10 = 60.
    int percent;
};

// avrdude heads both the signature's bar and the verifying bar with "Reading", so the word can
// only be understood from what was printed before it. The outputs are cut off in mid-bar because
// progress is asked for while avrdude is still drawing.
TEST(AvrdudeOutput, ProgressRunsThroughWritingThenVerifying)
{
    const ProgressCase cases[] = {
        {"avrdude: AVR device initialized\n", false, 0},
        // The signature's read bar comes before any write: still nothing written.
        {"Reading | ################################################## | 100% 0.00s\n", false, 0},
        {"Writing | ", false, 0},
        {"Writing | #####################", false, 21},
        {"Writing | ################################################## | 100% 0.08s\n\nReading | ##########", true,
         60},
        {kVerified, true, 100},
    };
    for (const ProgressCase& c : cases) {
        const led::FlashProgress progress = led::flashProgress(c.output);
        EXPECT_EQ(progress.verifying, c.verifying) << c.output;
        EXPECT_EQ(progress.percent, c.percent) << c.output;
    }
}

// The phase comes from the same flashProgress call as the percentage, but it tells apart two
// states that both show 0 percent: still connecting, and a writing bar without a mark yet.
struct PhaseCase {
    const char* output;
    led::FlashPhase phase;
};

// The bootloader or the programmer is being reached until avrdude draws its
// first writing bar; the signature's read bar comes before it.
TEST(AvrdudeOutput, PhasesFollowTheBars)
{
    // The heading of the writing bar is enough for Writing, before its first mark. The finished
    // run stays at Verifying: the phase does not say that a run is over, which is left to the exit
    // status and classifyAvrdudeOutput.
    const PhaseCase cases[] = {
        {"", led::FlashPhase::Connecting},
        {"avrdude warning: attempt 1 of 2: not in sync: resp=0x00\n", led::FlashPhase::Connecting},
        {"Reading | ################################################## | 100% 0.00s\n", led::FlashPhase::Connecting},
        {"Reading | ################################################## | 100% 0.00s\n\nWriting | ",
         led::FlashPhase::Writing},
        {"Writing | ################################################## | 100% 0.08s\n\nReading | #",
         led::FlashPhase::Verifying},
        {kVerified, led::FlashPhase::Verifying},
    };
    for (const PhaseCase& c : cases) EXPECT_EQ(led::flashProgress(c.output).phase, c.phase) << c.output;
}

struct CancelCase {
    const char* what;
    // Must be a name findProgrammer knows, as the loop dereferences what it returns. It takes part
    // in the answer: the same output can mean an untouched chip for one programmer and a changed
    // one for another.
    const char* programmer;
    const char* output; // what avrdude said before it was stopped
    FlashFailure expected;
};

// What a cancel left in the chip is told by how far avrdude had come.
TEST(AvrdudeOutput, ACancelSaysWhatTheChipWasLeftWith)
{
    // Stops after the erase message and before any writing bar. The full reading bar in it is the
    // signature's, so it must not be taken for a program being read back.
    constexpr const char* kSynced = "avrdude: AVR device initialized and ready to accept instructions\n"
                                    "Reading | ################################################## | 100% 0.00s\n\n"
                                    "avrdude: device signature = 0x1e950f (probably m328p)\n"
                                    "avrdude: erasing chip\n";
    // Without a writing bar the chip counts as untouched, unless a USB programmer has already
    // announced its erase. A writing bar cut short gives Cancelled, as the flash then holds a part
    // of the program. Once a reading bar has followed the full writing bar, all is written and
    // only the check is missing: CancelledUnverified.
    const CancelCase cases[] = {
        {"waiting for the bootloader", "arduino", "avrdude warning: attempt 1 of 2: not in sync: resp=0x00\n",
         FlashFailure::CancelledUntouched},
        {"nothing said yet", "usbasp", "", FlashFailure::CancelledUntouched},
        // A bootloader erases each page as it writes it, never on avrdude's chip erase.
        {"a bootloader's erase", "arduino", kSynced, FlashFailure::CancelledUntouched},
        {"a USB programmer's erase", "usbasp", kSynced, FlashFailure::Cancelled},
        {"writing", "arduino", "Writing | ##########", FlashFailure::Cancelled},
        {"reading back", "arduino-old",
         "Writing | ################################################## | 100% 0.08s\n\nReading | ###",
         FlashFailure::CancelledUnverified},
    };
    for (const CancelCase& c : cases) {
        EXPECT_EQ(led::cancelledFailure(c.output, *led::findProgrammer(c.programmer)), c.expected) << c.what;
    }
}

// Looks only for the fragments a user acts on, such as a command, group, port, speed or signature,
// so the sentences around them can be reworded without touching this test.
TEST(FlashFailureText, EveryFailureSaysWhatToDoWithItsFigures)
{
    const led::FlashRequest request{led::findProgrammer("arduino"), "atmega328p", "/dev/ttyACM0", "/tmp/a.hex"};
    // Each failure gets the same chip and signature, though only the signature mismatch is checked
    // for them.
    const auto text = [&](FlashFailure failure, led::Language language) {
        return led::flashOutcomeText(failure, request, "ATmega328P", "0x1e9514", language);
    };
    EXPECT_NE(text(FlashFailure::AvrdudeMissing, led::Language::English).find("apt install avrdude"),
              std::string::npos);
    // The group's name is a system word and has to survive in the Russian text as it is.
    EXPECT_NE(text(FlashFailure::PortPermission, led::Language::Russian).find("dialout"), std::string::npos);
    EXPECT_NE(text(FlashFailure::PortPermission, led::Language::English).find("/dev/ttyACM0"), std::string::npos);
    // Not an echo of the request: arduino on an ATmega328P runs at 115200. 57600 belongs to the
    // old bootloader, which the text proposes to try next.
    EXPECT_NE(text(FlashFailure::NoAnswer, led::Language::Russian).find("57600 бод"), std::string::npos);
    const std::string mismatch = text(FlashFailure::SignatureMismatch, led::Language::English);
    EXPECT_NE(mismatch.find("0x1e9514"), std::string::npos);
    EXPECT_NE(mismatch.find("ATmega328P"), std::string::npos);
    // The search minds case, so the bare name "arduino" from the request would not pass; the text
    // has to use the programmer's caption.
    EXPECT_NE(text(FlashFailure::ProgrammerNotFound, led::Language::English).find("Arduino"), std::string::npos);
}

} // namespace
