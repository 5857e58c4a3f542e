/*
 * Collects three environment variables as views and tests them, together with the argument list,
 * for a named display or a chosen platform.
 */
#include "ui/app/WindowSystemCheck.h"

#include <cstdlib>

namespace led::ui {

namespace {

// The view points into the environment itself, so it holds only until the variable is changed; an
// unset variable and an empty one both give an empty view.
std::string_view environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

// Qt takes "--platform" for "-platform", and ignores either when no value
// follows it.
bool choosesPlatform(const std::vector<std::string_view>& arguments)
{
    // Compares i + 1 with the size, since size() - 1 would wrap round for an empty list.
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "-platform" || arguments[i] == "--platform") return true;
    }
    return false;
}

} // namespace

const std::string_view kNoWindowSystemMessage =
    "ledcodegen: there is no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
    "Start it in a desktop session, or choose a Qt platform with -platform NAME or QT_QPA_PLATFORM.\n"
    "ledcodegen-cli does the same job without a window: see 'ledcodegen-cli --help'.\n";

WindowSystemSettings windowSystemSettingsFromEnvironment()
{
    return {environmentValue("DISPLAY"), environmentValue("WAYLAND_DISPLAY"), environmentValue("QT_QPA_PLATFORM")};
}

bool hasPlaceForWindow(const WindowSystemSettings& settings, const std::vector<std::string_view>& arguments)
{
    return !settings.display.empty() || !settings.waylandDisplay.empty() || !settings.qtPlatform.empty() ||
           choosesPlatform(arguments);
}

} // namespace led::ui
