#include "host/files/TemporaryFile.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace led {

namespace {

// mkstemp's template: a short, hidden name in the target's folder.
constexpr const char* kNameTemplate = ".ledsaveXXXXXX";
// Permissions of a new file before the umask, as for any file a user creates.
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPermissionBits = 07777;
// The signals that end a program from outside: Ctrl+C, kill, a closed terminal.
constexpr std::array kEndingSignals{SIGINT, SIGTERM, SIGHUP};

// What the signal handler needs, set up before the handlers are installed
// and only read by them: the folder (opened) and the short name, so that
// removing needs no path of any length and no memory.
int guardedFolder = -1;
char guardedName[32];
struct sigaction savedActions[std::size(kEndingSignals)];

std::size_t signalIndex(int signal)
{
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        if (kEndingSignals[i] == signal) return i;
    }
    return 0;
}

// Only async-signal-safe calls: unlinkat, sigaction, raise.
extern "C" void removeAndEnd(int signal)
{
    ::unlinkat(guardedFolder, guardedName, 0);
    const struct sigaction& saved = savedActions[signalIndex(signal)];
    ::sigaction(signal, &saved, nullptr);
    if (saved.sa_handler == SIG_DFL) {
        ::raise(signal); // ends the program once this handler returns
    } else if (saved.sa_handler != SIG_IGN) {
        saved.sa_handler(signal);
    }
}

// Installs the handlers unless one of the signals is ignored (nohup): then
// the program is not ended by them, and the destructor removes the file.
bool guard(const std::filesystem::path& folder, const std::string& name)
{
    if (guardedFolder >= 0 || name.size() >= sizeof guardedName) return false;
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        struct sigaction current {};
        ::sigaction(kEndingSignals[i], nullptr, &current);
        if (current.sa_handler == SIG_IGN) return false;
    }
    guardedFolder = ::open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (guardedFolder < 0) return false;
    std::memcpy(guardedName, name.c_str(), name.size() + 1);
    struct sigaction action {};
    action.sa_handler = removeAndEnd;
    sigemptyset(&action.sa_mask);
    for (int signal : kEndingSignals) sigaddset(&action.sa_mask, signal); // one removal at a time
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        ::sigaction(kEndingSignals[i], &action, &savedActions[i]);
    }
    return true;
}

void unguard()
{
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) ::sigaction(kEndingSignals[i], &savedActions[i], nullptr);
    ::close(guardedFolder);
    guardedFolder = -1;
}

// The umask, read by setting it and setting it back.
mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

TemporaryFile::TemporaryFile(const std::filesystem::path& target)
{
    std::string name = (target.parent_path() / kNameTemplate).string();
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) throw std::system_error(errno, std::generic_category());
    path_ = name;
    guarded_ = guard(target.parent_path(), path_.filename().string());
    ::fchmod(fd_, kNewFileMode & ~currentUmask());
}

TemporaryFile::~TemporaryFile()
{
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
    if (guarded_) unguard();
}

void TemporaryFile::keepPermissionsOf(const struct stat& status)
{
    if (::fchown(fd_, status.st_uid, status.st_gid) != 0) {
        // Not root: the new file stays the saving user's, as with any editor.
    }
    ::fchmod(fd_, status.st_mode & kPermissionBits);
}

int TemporaryFile::replace(const std::filesystem::path& target)
{
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return errno;
    if (::rename(path_.c_str(), target.c_str()) != 0) return errno;
    path_.clear();
    return 0;
}

} // namespace led
