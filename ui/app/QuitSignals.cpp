#include "ui/app/QuitSignals.h"

#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace led::ui {

namespace {

// The signals a user or the desktop sends to end a program.
constexpr std::array kQuitSignals = {SIGTERM, SIGHUP, SIGINT};

// The status exec() returns with when a signal ends the loop; main does not
// return it, it ends by the signal instead.
constexpr int kEventLoopEndedBySignal = 1;

// The pipe's ends: the handler writes, the notifier reads. Set before the
// handlers are installed and closed after they are taken away.
int pipeReadEnd = -1;
int pipeWriteEnd = -1;

// The first signal that came; the handler sets it, main reads it.
std::atomic<int> firstSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "read and written in a signal handler");

// Which of kQuitSignals have the handler: one the program was started with
// ignored (nohup ignores SIGHUP, a shell's background job SIGINT) stays so.
std::array<bool, kQuitSignals.size()> handled{};

void setDefaultAction(int number)
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(number, &action, nullptr);
}

// Only async-signal-safe calls: the pipe is non-blocking, so a full pipe
// drops the byte rather than stopping the program.
void onQuitSignal(int number)
{
    const int savedErrno = errno;
    int expected = 0;
    if (!firstSignal.compare_exchange_strong(expected, number)) {
        setDefaultAction(number);
        ::raise(number);
    }
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = ::write(pipeWriteEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

QuitSignals::QuitSignals()
{
    std::array<int, 2> ends{};
    // Close-on-exec: the programs this one runs (the picture decoder, the
    // toolchain, avrdude) are not to hold the pipe.
    if (::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0) return;
    pipeReadEnd = ends[0];
    pipeWriteEnd = ends[1];
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // A system call the signal breaks is resumed: the event loop hears of the
    // signal through the pipe, not through EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
        struct sigaction before = {};
        ::sigaction(kQuitSignals[i], nullptr, &before);
        handled[i] = before.sa_handler != SIG_IGN && ::sigaction(kQuitSignals[i], &action, nullptr) == 0;
    }
}

QuitSignals::~QuitSignals()
{
    if (pipeReadEnd < 0) return;
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
        if (handled[i]) setDefaultAction(kQuitSignals[i]);
    }
    ::close(pipeReadEnd);
    ::close(pipeWriteEnd);
    pipeReadEnd = pipeWriteEnd = -1;
}

void QuitSignals::quitEventLoopOf(QCoreApplication& application) const
{
    if (pipeReadEnd < 0) return;
    // The application owns the notifier, so it goes before the application does.
    auto* notifier = new QSocketNotifier(pipeReadEnd, QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        char bytes[16];
        while (::read(pipeReadEnd, bytes, sizeof bytes) > 0) {
        }
        notifier->setEnabled(false);
        // exit, unlike quit, ends the loops of open modal boxes and dialogs
        // too, and asks no window whether it may close.
        QCoreApplication::exit(kEventLoopEndedBySignal);
    });
}

void QuitSignals::endByReceivedSignal() const
{
    const int number = firstSignal.load();
    if (number == 0) return;
    setDefaultAction(number);
    ::raise(number);
}

} // namespace led::ui
