#pragma once
// The serial ports a board may be on: USB serial chips (ttyUSB: CH340,
// FT232; ttyACM: the Uno's ATmega16U2), named by udev's stable links in
// /dev/serial/by-id where there are any, since those say which board it is
// and survive replugging.

#include <filesystem>
#include <string>
#include <vector>

namespace led {

struct SerialPort {
    std::string path;   // what avrdude is given: the by-id link, or the device
    std::string device; // the device it leads to (/dev/ttyACM0)
};

// Sorted by path; empty when nothing is plugged in.
std::vector<SerialPort> serialPorts();

// Where serialPorts() looks: /dev (its serial/by-id folder and its tty
// devices). A test points it at a folder of its own, to have no port or ports
// it made.
void setDeviceFolder(std::filesystem::path folder);

} // namespace led
