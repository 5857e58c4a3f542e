#pragma once
// The application's title, made once from the executable's file name. It is
// the caption of every error box and names the program to the window manager.

#include <QString>

namespace led::ui {

// The file name after the last "/", cut at its first ".", with every
// character after the first in lower case: "/opt/LedCode.Gen" gives "Ledcode".
QString titleFromExecutablePath(const QString& path);

} // namespace led::ui
