/*
 * Pins the exact avrdude command line built for a programmer, chip, port and .hex path, and the
 * lookups it rests on. Each table row looks its programmer up by name, puts it in a request with
 * the same port and file, and compares the argument list whole, so order and absence count as much
 * as presence. A second test tries the lookups alone, with names and a chip that must not be
 * found.
 */
#include "core/flashing/AvrdudeCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

struct CommandCase {
    // The name looked up, not always avrdude's -c value: arduino-old is passed as arduino,
    // avrispmkii as avrispmkII.
    const char* programmer;
    const char* mmcu;
    Arguments expected;
};

TEST(AvrdudeCommand, EachProgrammerWithItsPartSpeedAndNeverAForcedSignature)
{
    const CommandCase cases[] = {
        {"arduino", "atmega328p",
         {"avrdude", "-c", "arduino", "-p", "m328p", "-P", "/dev/ttyACM0", "-b", "115200", "-x", "attempts=2", "-U",
          "flash:w:/tmp/a.hex:i"}},
        {"arduino-old", "atmega328p",
         {"avrdude", "-c", "arduino", "-p", "m328p", "-P", "/dev/ttyACM0", "-b", "57600", "-x", "attempts=2", "-U",
          "flash:w:/tmp/a.hex:i"}},
        // The ATmega168 boards' bootloader talks at 19200 whichever entry is chosen.
        {"arduino", "atmega168",
         {"avrdude", "-c", "arduino", "-p", "m168", "-P", "/dev/ttyACM0", "-b", "19200", "-x", "attempts=2", "-U",
          "flash:w:/tmp/a.hex:i"}},
        // A USB programmer needs no port, speed or sync attempts.
        {"usbasp", "atmega8", {"avrdude", "-c", "usbasp", "-p", "m8", "-U", "flash:w:/tmp/a.hex:i"}},
        {"usbtiny", "atmega88", {"avrdude", "-c", "usbtiny", "-p", "m88", "-U", "flash:w:/tmp/a.hex:i"}},
        {"avrispmkii", "atmega328p", {"avrdude", "-c", "avrispmkII", "-p", "m328p", "-U", "flash:w:/tmp/a.hex:i"}},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(std::string(c.programmer) + " " + c.mmcu);
        const led::Programmer* programmer = led::findProgrammer(c.programmer);
        // Fatal, because the request built next carries this pointer into avrdudeArguments.
        ASSERT_NE(programmer, nullptr);
        // The port is filled in for the USB programmers too, so their rows show that it is left
        // out on purpose.
        const led::FlashRequest request{programmer, c.mmcu, "/dev/ttyACM0", "/tmp/a.hex"};
        const Arguments arguments = led::avrdudeArguments(request);
        EXPECT_EQ(arguments, c.expected);
        // -F would make avrdude go on past a wrong chip signature. The comparison above already
        // excludes it; this keeps the rule even if a row is edited.
        EXPECT_EQ(std::count(arguments.begin(), arguments.end(), "-F"), 0);
    }
}

TEST(AvrdudeCommand, OnlyTheListedProgrammersAndChipsAreKnown)
{
    EXPECT_EQ(led::findProgrammer("stk500v2"), nullptr);
    // Names are matched by case: "arduino" is known, "Arduino" is not.
    EXPECT_EQ(led::findProgrammer("Arduino"), nullptr);
    EXPECT_EQ(led::programmers().size(), 5U);
    EXPECT_EQ(led::avrdudePart("attiny85"), "");
    EXPECT_TRUE(led::needsPort(*led::findProgrammer("arduino-old")));
    EXPECT_FALSE(led::needsPort(*led::findProgrammer("usbtiny")));
}

} // namespace
