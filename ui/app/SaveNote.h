#pragma once
// The window's saves: a whole file written as led::writeWholeFile writes it,
// and the note of a save that could not replace its file whole (a file with
// hard links, a folder that cannot be written) shown in Russian over the
// window that saved, without stopping it.

#include <filesystem>
#include <string_view>

class QWidget;

namespace led::ui {

// Writes bytes to path, throwing writeWholeFile's errors, and shows the note
// of a save made in place in a box over parent.
void saveWholeFile(const std::filesystem::path& path, std::string_view bytes, QWidget* parent);

} // namespace led::ui
