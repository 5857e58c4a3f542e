// The program's entry: the application object, the main window, and the
// event loop until that window is closed.

#include "ui/app/LedApplication.h"
#include "ui/app/WindowSystemCheck.h"
#include "ui/window/Unit1.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// The exit status when the window cannot be shown, as for any other failure.
constexpr int kExitNoWindowSystem = 1;

} // namespace

int main(int argc, char* argv[])
{
    using namespace led::ui;
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (!hasPlaceForWindow(windowSystemSettingsFromEnvironment(), arguments)) {
        std::fwrite(kNoWindowSystemMessage.data(), 1, kNoWindowSystemMessage.size(), stderr);
        return kExitNoWindowSystem;
    }
    LedApplication application(argc, argv);
    TForm1 form1;
    form1.show();
    return LedApplication::exec();
}
