// The program's entry: the application object, the main window, and the
// event loop until that window is closed.

#include "ui/DisplayCheck.h"
#include "ui/LedApplication.h"
#include "ui/Unit1.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// The exit status when the window cannot be shown, as for any other failure.
constexpr int kExitNoDisplay = 1;

} // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (!hasPlaceForWindow(displaySettingsFromEnvironment(), arguments)) {
        std::fwrite(kNoDisplayMessage.data(), 1, kNoDisplayMessage.size(), stderr);
        return kExitNoDisplay;
    }
    LedApplication application(argc, argv);
    TForm1 form1;
    form1.show();
    return LedApplication::exec();
}
