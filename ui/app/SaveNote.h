#pragma once
// The note of a save that could not replace its file whole
// (led::writeWholeFile: a file with hard links, a folder that cannot be
// written), shown over the window that saved, without stopping it.

#include <string>

class QWidget;

namespace led::ui {

// Shows note in a box over parent; nothing for an empty note.
void showSaveNote(const std::string& note, QWidget* parent);

} // namespace led::ui
