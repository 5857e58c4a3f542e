/*
 * Gathers ports in two passes over one device folder: first the by-id links, resolved to their
 * devices, then the USB serial devices no link led to. The set of resolved devices keeps the
 * second pass from adding a linked device again. The folder is process-wide state, so replacing it
 * affects later listings only.
 */
#include "host/serial/SerialPorts.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

namespace led {

namespace {

namespace fs = std::filesystem;

// udev's links, one per USB serial interface, under the device folder.
const fs::path kById = "serial/by-id";
// The device names of USB serial chips.
constexpr const char* kDeviceNames[] = {"ttyUSB", "ttyACM"};

// Matches by prefix: ttyUSB0 and ttyACM12 pass, ttyS0 does not.
bool isUsbSerialDevice(const fs::path& path)
{
    const std::string name = path.filename().string();
    return std::any_of(std::begin(kDeviceNames), std::end(kDeviceNames),
                       [&](const char* prefix) { return name.starts_with(prefix); });
}

fs::path& deviceFolder()
{
    static fs::path folder = "/dev";
    return folder;
}

} // namespace

void setDeviceFolder(fs::path folder) { deviceFolder() = std::move(folder); }

std::vector<SerialPort> serialPorts()
{
    std::vector<SerialPort> ports;
    std::set<std::string> named;
    std::error_code error;
    // A missing by-id folder gives an empty range, so the second pass still runs.
    for (const fs::directory_entry& link : fs::directory_iterator(deviceFolder() / kById, error)) {
        // A link that cannot be resolved, such as one whose device is gone, is skipped.
        const fs::path device = fs::canonical(link.path(), error);
        if (error) continue;
        ports.push_back({link.path().string(), device.string()});
        named.insert(device.string());
    }
    error.clear();
    for (const fs::directory_entry& entry : fs::directory_iterator(deviceFolder(), error)) {
        if (isUsbSerialDevice(entry.path()) && !named.contains(entry.path().string())) {
            ports.push_back({entry.path().string(), entry.path().string()});
        }
    }
    std::sort(ports.begin(), ports.end(), [](const SerialPort& a, const SerialPort& b) { return a.path < b.path; });
    return ports;
}

} // namespace led
