#pragma once
// How every command that reads or writes a file asks the user for its path:
// a request, answered by a file dialog in the program and by a fixed answer
// in a test.

#include <QString>

#include <functional>

class QWidget;

namespace led::ui {

// What a command asks for when it needs a path.
struct PathRequest {
    QString caption;
    QString folder;      // where to start; for a save, with a suggested name
    QString nameFilters; // as QFileDialog takes them, ";;" between filters
    bool saving = false; // a file to create or replace, not one that exists
};

// The chosen path, or an empty string when the user cancelled.
using PathAsker = std::function<QString(const PathRequest& request)>;

// Asks with a modal file dialog over parent. In a save, a name typed without
// a suffix takes the first suffix of the chosen filter, or of the first
// filter when the chosen one names none (as "All files (*)"). The dialog is
// Qt's own on every desktop: a desktop's native one would keep its recent
// files and state between runs, where Qt's keeps them in the run's settings
// (RunOnlySettings).
QString askWithFileDialog(QWidget* parent, const PathRequest& request);

} // namespace led::ui
