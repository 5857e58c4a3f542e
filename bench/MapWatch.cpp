// mapwatch [--settle-ms N] PROGRAM [ARGS...]
//
// Starts PROGRAM on the X display named by DISPLAY and prints, on one line,
//   startup_us=<microseconds from starting it to its first top-level window being mapped>
//   maxrss_kb=<its peak resident memory>
// then exits 0; exits 1 with a message when the program ends or stalls first.
//
// The time is taken from the X server's own MapNotify event, not by polling:
// before the program starts, this client asks the server for the
// SubstructureNotify events of the root window, so it hears of every
// top-level window mapped there. With no window manager (as under a bare
// Xvfb) a window is mapped the moment its program asks. Only windows whose
// _NET_WM_PID names the started program count.
//
// After the map the program runs --settle-ms more milliseconds (default 500)
// so that its first paint counts towards its memory; then it is ended with
// SIGTERM and its peak resident set size read from wait4().

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A program that has not mapped a window by then is taken to be stuck.
constexpr auto kMapTimeout = std::chrono::seconds(60);
constexpr int kDefaultSettleMs = 500;
// How often the child is checked for an early exit while no event comes.
constexpr int kPollIntervalMs = 50;

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "mapwatch: %s\n", message.c_str());
    std::exit(1);
}

long windowPid(Display* display, Window window)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &remaining, &data) == Success
        && data && format == 32 && count == 1) {
        pid = *reinterpret_cast<long*>(data); // Xlib hands 32-bit properties over as longs
    }
    if (data) XFree(data);
    return pid;
}

pid_t startQuietly(char** argv)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) fail(std::string("cannot start ") + argv[0] + ": " + std::strerror(error));
    return pid;
}

bool childHasEnded(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

// Waits for a MapNotify of one of pid's windows; returns when it came.
Clock::time_point waitForMap(Display* display, pid_t pid)
{
    const auto deadline = Clock::now() + kMapTimeout;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (true) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify) continue;
            const auto mappedAt = Clock::now();
            if (windowPid(display, event.xmap.window) == pid) return mappedAt;
        }
        if (childHasEnded(pid)) fail("the program ended before mapping a window");
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            fail("no window was mapped in time");
        }
        poll(&connection, 1, kPollIntervalMs);
    }
}

long endAndReadPeakMemoryKb(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) fail("cannot collect the program's resource usage");
    }
    return usage.ru_maxrss; // kilobytes on Linux
}

} // namespace

int main(int argc, char** argv)
{
    int settleMs = kDefaultSettleMs;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--settle-ms") == 0) {
        settleMs = std::atoi(argv[2]);
        first = 3;
    }
    if (first >= argc) fail("usage: mapwatch [--settle-ms N] PROGRAM [ARGS...]");

    Display* display = XOpenDisplay(nullptr);
    if (!display) fail("cannot open the X display");
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False); // the server hears the request before the program starts

    const auto startedAt = Clock::now();
    const pid_t pid = startQuietly(argv + first);
    const auto mappedAt = waitForMap(display, pid);
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long peakKb = endAndReadPeakMemoryKb(pid);

    const auto startupUs = std::chrono::duration_cast<std::chrono::microseconds>(mappedAt - startedAt).count();
    std::printf("startup_us=%lld maxrss_kb=%ld\n", static_cast<long long>(startupUs), peakKb);
    XCloseDisplay(display);
    return 0;
}
