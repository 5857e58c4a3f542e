#pragma once
// The program ends cleanly when asked to by a signal: SIGTERM (kill, a
// shutdown), SIGHUP (a desktop logout, a closed terminal) and SIGINT (Ctrl+C
// in the terminal it was started from). Left to their default action these
// end the process on the spot, and the run's settings folder (RunOnlySettings)
// stays behind in the temporary folder, one per run.
//
// The handler only writes the signal's number into a pipe; a notifier on the
// pipe's other end ends every event loop, modal boxes' included, so that main
// returns through the destructors. Once they have run, main ends the process
// by the same signal, so that whoever sent it sees the status it expects
// (128 + the signal's number in a shell). A second signal while the program
// tears down ends it at once, as the default action would. A signal the
// program was started with ignored (nohup's SIGHUP) stays ignored. One object
// a process: the handler's pipe is the program's.

#include <QCoreApplication>

namespace led::ui {

class QuitSignals {
public:
    // Installs the handlers; made before the application object, so that no
    // signal falls between the settings folder being made and the handlers.
    QuitSignals();
    // Puts back the default actions and closes the pipe.
    ~QuitSignals();

    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // Ends application's event loops when a signal has come, from the first
    // turn of the loop on; one that came before is handled then.
    void quitEventLoopOf(QCoreApplication& application) const;

    // After everything else has been destroyed: ends the process by the
    // signal received, and returns only when none came.
    void endByReceivedSignal() const;
};

} // namespace led::ui
