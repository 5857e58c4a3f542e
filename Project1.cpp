// The program's entry: the application object, the main window, and the
// event loop until that window is closed or a signal asks the program to end.

#include "ui/app/LedApplication.h"
#include "ui/app/QuitSignals.h"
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
    const QuitSignals quitSignals;
    int status = 0;
    {
        LedApplication application(argc, argv);
        quitSignals.quitEventLoopOf(application);
        TForm1 form1;
        form1.show();
        status = LedApplication::exec();
    }
    quitSignals.endByReceivedSignal();
    return status;
}
