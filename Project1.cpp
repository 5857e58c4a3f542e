// The program's entry: the application object, the main window, and the
// event loop until that window is closed.

#include "ui/LedApplication.h"
#include "ui/Unit1.h"

int main(int argc, char* argv[])
{
    LedApplication application(argc, argv);
    TForm1 form1;
    form1.show();
    return LedApplication::exec();
}
