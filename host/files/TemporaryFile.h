#pragma once
// A new file beside a file being saved, that takes that file's place (by
// rename) only once it is complete, and is removed otherwise: when the scope
// is left early, and also when the program is ended by SIGINT, SIGTERM or
// SIGHUP while it exists, so that no half-written file is left behind.
//
// Its name is short (".ledsave" and six characters chosen by mkstemp), so
// that a target whose own name is as long as a name may be (255 bytes) can
// still be saved. It is created with mode 0600 (mkstemp's) and made 0666
// less the umask, as a new file would be; replacing a file gives it that
// file's permissions instead (keepPermissionsOf).
//
// While one exists, the three signals are caught; the handler removes the
// file, puts the disposition back that was there before and raises the
// signal again, so the program still ends as it would have. A signal the
// program ignores stays ignored. One temporary file at a time is covered
// (saves are made one after the other); a second one open at once is still
// removed at the end of its scope, only not on a signal.

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace led {

class TemporaryFile {
public:
    // Creates the file in the folder of target. Returns normally or throws
    // std::system_error with the host's error number (EACCES for a folder
    // that cannot be written).
    explicit TemporaryFile(const std::filesystem::path& target);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int descriptor() const { return fd_; }
    const std::filesystem::path& path() const { return path_; }

    // Gives the file the permission bits, owner and group of the file at
    // status (a struct stat of the file being replaced); where the owner
    // cannot be given (not root), the file stays the saving user's.
    void keepPermissionsOf(const struct stat& status);

    // Closes the file and renames it to target. 0, or the error number.
    int replace(const std::filesystem::path& target);

private:
    std::filesystem::path path_;
    int fd_ = -1;
    bool guarded_ = false; // the signal handlers cover this file
};

} // namespace led
