/*
 * Puts faults in a folder's code file place, recognises them and mirrors them into another folder.
 * The kind of fault is never stored: it is read back from the file system each time, so what
 * copyCodeFilePlace recreates is what really stands there. Both that function and
 * writeCodeFilePlace first empty the place through placeCodeFileFault.
 */
#include "CodeFilePlace.h"

#include "core/files/CodeFileText.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

const fs::path kFullDevice = "/dev/full";
// Relative, so it points into the link's own folder, where nothing makes it.
const fs::path kMissingFolderTarget = fs::path("missing folder") / led::kCodeFileName;

fs::path placeIn(const fs::path& folder) { return folder / led::kCodeFileName; }

} // namespace

void placeCodeFileFault(const fs::path& folder, CodeFileFault fault)
{
    const fs::path place = placeIn(folder);
    // Removes a link itself, not its target, and a folder with its contents; an empty place is no
    // error. Creating a link would fail if anything were left.
    fs::remove_all(place);
    switch (fault) {
    case CodeFileFault::None: break;
    case CodeFileFault::Directory: fs::create_directory(place); break;
    case CodeFileFault::LinkToFullDevice: fs::create_symlink(kFullDevice, place); break;
    case CodeFileFault::LinkIntoMissingFolder: fs::create_symlink(kMissingFolderTarget, place); break;
    }
}

CodeFileFault codeFileFaultIn(const fs::path& folder)
{
    // Does not follow links: a followed link into the missing folder would look like a free place.
    const fs::file_status status = fs::symlink_status(placeIn(folder));
    if (fs::is_directory(status)) return CodeFileFault::Directory;
    if (!fs::is_symlink(status)) return CodeFileFault::None;
    // Every link with another target counts as LinkIntoMissingFolder.
    return fs::read_symlink(placeIn(folder)) == kFullDevice ? CodeFileFault::LinkToFullDevice
                                                            : CodeFileFault::LinkIntoMissingFolder;
}

std::string codeFilePlaceContent(const fs::path& folder)
{
    const fs::path place = placeIn(folder);
    const fs::file_status status = fs::symlink_status(place);
    if (!fs::exists(status)) return "<no file>";
    if (fs::is_directory(status)) return "<directory>";
    if (fs::is_symlink(status)) return "<link to " + fs::read_symlink(place).string() + ">";
    std::ifstream file(place, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + place.string());
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The folders must differ, since the place in to is emptied before from's file is copied.
void copyCodeFilePlace(const fs::path& from, const fs::path& to)
{
    const CodeFileFault fault = codeFileFaultIn(from);
    placeCodeFileFault(to, fault);
    // None also covers a free place, where copy_file would throw.
    if (fault == CodeFileFault::None && fs::exists(fs::symlink_status(placeIn(from))))
        fs::copy_file(placeIn(from), placeIn(to));
}

void writeCodeFilePlace(const fs::path& folder, const std::string& content)
{
    placeCodeFileFault(folder, CodeFileFault::None);
    std::ofstream file(placeIn(folder), std::ios::binary);
    file << content;
    // Flushing brings out write errors that the destructor would swallow.
    if (!file.flush()) throw std::runtime_error("cannot write " + placeIn(folder).string());
}
