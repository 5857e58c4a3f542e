#pragma once
// Whether the window program has anywhere to show its window, decided before
// Qt starts: without a display Qt's platform plugin aborts the program with a
// message that blames its installation. Plain C++, so that it runs before any
// Qt object exists.

#include <string_view>
#include <vector>

namespace led::ui {

// The settings that say where a window would go; an unset variable is empty.
struct WindowSystemSettings {
    std::string_view display;        // DISPLAY, the X server
    std::string_view waylandDisplay; // WAYLAND_DISPLAY, the Wayland compositor
    std::string_view qtPlatform;     // QT_QPA_PLATFORM, a platform chosen for Qt
};

// What the calling process's environment says.
WindowSystemSettings windowSystemSettingsFromEnvironment();

// True when either display is named or a platform is chosen, through
// QT_QPA_PLATFORM or as Qt reads it from the arguments (without the program
// name): "-platform NAME" or "--platform NAME". Whether the chosen platform
// works is left to Qt.
bool hasPlaceForWindow(const WindowSystemSettings& settings, const std::vector<std::string_view>& arguments);

// Printed on the standard error, in place of the window, when there is no
// place for it; ends in a newline.
extern const std::string_view kNoWindowSystemMessage;

} // namespace led::ui
