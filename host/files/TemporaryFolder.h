#pragma once
// A fresh, empty folder in the temporary folder ($TMPDIR, or /tmp where it
// is not set), for files a run makes and throws away, such as the .hex
// build's (host/process/HexBuild.h); it is removed with everything in it
// when it goes out of scope. mkdtemp makes it, so its name is one no other
// run holds and only its user may enter it. A file saved in place goes
// through TemporaryFile.h instead.

#include <filesystem>
#include <string_view>

namespace led {

class TemporaryFolder {
public:
    // Makes the folder, named namePrefix and six characters mkdtemp chooses.
    // path() is empty when it cannot be made (the temporary folder is
    // missing, not a folder, or not writable).
    explicit TemporaryFolder(std::string_view namePrefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace led
