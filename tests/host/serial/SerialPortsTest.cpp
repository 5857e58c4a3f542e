// The serial ports listed from a device folder the test makes: udev's by-id
// links first named by the link and leading to their device, the USB serial
// devices without one by themselves, nothing else, and nothing at all when
// no board is plugged in.
#include "ScratchFolder.h"
#include "host/serial/SerialPorts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class SerialPorts : public ScratchFolder {
protected:
    void SetUp() override
    {
        ScratchFolder::SetUp();
        fs::create_directory("dev");
        led::setDeviceFolder(folder() / "dev");
    }
    void TearDown() override
    {
        led::setDeviceFolder("/dev");
        ScratchFolder::TearDown();
    }

    std::vector<std::string> listed() const
    {
        std::vector<std::string> lines;
        for (const led::SerialPort& port : led::serialPorts()) {
            const std::string path = fs::path(port.path).lexically_relative(folder()).string();
            const std::string device = fs::path(port.device).lexically_relative(folder()).string();
            lines.push_back(path == device ? path : path + " -> " + device);
        }
        return lines;
    }
};

TEST_F(SerialPorts, NoneWhenNoBoardIsPluggedIn)
{
    writeFile("dev/ttyS0", ""); // a built-in serial port, never a board's
    writeFile("dev/null", "");
    EXPECT_TRUE(led::serialPorts().empty());
}

TEST_F(SerialPorts, ByIdLinksNameTheirDevicesAndTheOthersStandAlone)
{
    for (const char* device : {"dev/ttyACM0", "dev/ttyUSB0", "dev/ttyUSB1", "dev/ttyS0"}) writeFile(device, "");
    fs::create_directories("dev/serial/by-id");
    fs::create_symlink("../../ttyACM0", "dev/serial/by-id/usb-Arduino_Uno_7563-if00");
    EXPECT_EQ(listed(), (std::vector<std::string>{"dev/serial/by-id/usb-Arduino_Uno_7563-if00 -> dev/ttyACM0",
                                                  "dev/ttyUSB0", "dev/ttyUSB1"}));
}

} // namespace
