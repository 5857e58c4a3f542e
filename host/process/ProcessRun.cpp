#include "host/process/ProcessRun.h"

#include "host/files/FileDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace led {

namespace {

using Clock = std::chrono::steady_clock;

// How often a waiting run looks at its cancel flag.
constexpr std::chrono::milliseconds kCancelCheck{50};
constexpr std::size_t kReadChunk = 65536;
// The exit status of a child that could not become the program; the run
// reports it as NotStarted, from the error number the child sends back.
constexpr int kCouldNotStart = 127;
// PATH when the environment has none, as execvp takes it.
constexpr const char* kDefaultPath = "/bin:/usr/bin";

// AddressSanitizer reserves terabytes of address space for its shadow
// memory, so a sanitized build (a test build) cannot bound a child's
// address space; its processor time and the clock still bound it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceCanBeBounded = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSpaceCanBeBounded = false;
#else
constexpr bool kAddressSpaceCanBeBounded = true;
#endif
#else
constexpr bool kAddressSpaceCanBeBounded = true;
#endif

// The program to execute: name itself when it holds a slash, else the first
// executable file of that name in a folder of PATH. Looked up before fork,
// since the child may only make async-signal-safe calls. 0 or an error number.
int findProgram(const std::string& name, std::string& found)
{
    if (name.empty()) return ENOENT;
    if (name.find('/') != std::string::npos) {
        found = name;
        return 0;
    }
    const char* variable = std::getenv("PATH");
    const std::string path = variable != nullptr ? variable : kDefaultPath;
    int failure = ENOENT;
    for (std::size_t at = 0; at <= path.size();) {
        const std::size_t end = std::min(path.find(':', at), path.size());
        const std::string folder = end == at ? "." : path.substr(at, end - at);
        const std::string candidate = folder + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            found = candidate;
            return 0;
        }
        if (errno == EACCES) failure = EACCES;
        at = end + 1;
    }
    return failure;
}

FileDescriptor openNull(int flags) { return FileDescriptor(::open("/dev/null", flags | O_CLOEXEC)); }

// Everything the child needs, made before fork.
struct ChildSetup {
    std::string program;
    std::vector<std::string> arguments;
    std::vector<char*> argv;
    std::string folder;
    int input;
    int output;
    int errors;
    int report; // the error number goes here when the child cannot become the program
    const ProcessLimits* limits;
};

// Between fork and exec only async-signal-safe calls are made.
[[noreturn]] void becomeProgram(const ChildSetup& setup)
{
    ::setpgid(0, 0);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    const ProcessLimits& limits = *setup.limits;
    bool ready = setup.folder.empty() || ::chdir(setup.folder.c_str()) == 0;
    if (ready && limits.memoryBytes && kAddressSpaceCanBeBounded) {
        const rlimit memory{*limits.memoryBytes, *limits.memoryBytes};
        ready = ::setrlimit(RLIMIT_AS, &memory) == 0;
    }
    if (ready && limits.processorSeconds) {
        const rlimit processor{static_cast<rlim_t>(*limits.processorSeconds),
                               static_cast<rlim_t>(*limits.processorSeconds) + 1};
        ready = ::setrlimit(RLIMIT_CPU, &processor) == 0;
    }
    ready = ready && ::dup2(setup.input, STDIN_FILENO) >= 0 && ::dup2(setup.output, STDOUT_FILENO) >= 0 &&
            ::dup2(setup.errors, STDERR_FILENO) >= 0;
    if (ready) ::execv(setup.program.c_str(), setup.argv.data());
    const int failure = errno;
    [[maybe_unused]] const ssize_t sent = ::write(setup.report, &failure, sizeof failure);
    ::_exit(kCouldNotStart);
}

// Ends the child and all it started, and waits for it.
void killAndReap(pid_t child)
{
    ::kill(-child, SIGKILL);
    ::kill(child, SIGKILL); // in case it had not yet made its own group
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// The run's bounds of clock and cancel, watched while it reads the output and
// while it waits for the status.
class Waiter {
public:
    Waiter(pid_t child, const ProcessLimits& limits, const std::atomic<bool>* cancel)
        : child_(child), deadline_(Clock::now() + limits.clock), cancel_(cancel) {}

    // The bound that has been passed, if any; the child is then ended.
    std::optional<ProcessEnd> boundPassed() const
    {
        std::optional<ProcessEnd> passed;
        if (cancel_ && cancel_->load()) passed = ProcessEnd::Cancelled;
        else if (Clock::now() >= deadline_) passed = ProcessEnd::TimeLimit;
        if (passed) killAndReap(child_);
        return passed;
    }

    // The wait for one poll: a cancel check's time, or less before the deadline.
    int pollMilliseconds() const
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
        return static_cast<int>(std::clamp(left, std::chrono::milliseconds(0), kCancelCheck).count());
    }

    pid_t child() const { return child_; }

private:
    pid_t child_;
    Clock::time_point deadline_;
    const std::atomic<bool>* cancel_;
};

// Reads the output until the child closes it; a bound passed ends the run.
std::optional<ProcessEnd> readOutput(const Waiter& waiter, int output, std::size_t limit, std::string& text,
                                     const std::function<void(const std::string&)>& onOutput)
{
    char chunk[kReadChunk];
    for (;;) {
        if (const std::optional<ProcessEnd> passed = waiter.boundPassed()) return passed;
        pollfd request{.fd = output, .events = POLLIN, .revents = 0};
        if (::poll(&request, 1, waiter.pollMilliseconds()) <= 0) continue;
        const ssize_t count = ::read(output, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return std::nullopt;
        const std::size_t room = limit - text.size();
        text.append(chunk, std::min(room, static_cast<std::size_t>(count)));
        if (static_cast<std::size_t>(count) > room) {
            killAndReap(waiter.child());
            return ProcessEnd::OutputLimit;
        }
        if (onOutput) onOutput(text);
    }
}

void endAs(ProcessRun& run, int status)
{
    if (WIFSIGNALED(status)) {
        run.end = ProcessEnd::Signalled;
        run.status = WTERMSIG(status);
    } else {
        run.end = ProcessEnd::Exited;
        run.status = WEXITSTATUS(status);
    }
}

// Collects the child's status once its output is closed. waitpid is asked
// without blocking, so that cancel and the clock still count for a child that
// closed its output and went on.
void collectStatus(const Waiter& waiter, ProcessRun& run)
{
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(waiter.child(), &status, WNOHANG);
        if (ended == waiter.child()) {
            endAs(run, status);
            return;
        }
        if (ended < 0 && errno != EINTR) { // lost: someone else collected it
            run.end = ProcessEnd::NotStarted;
            run.status = errno;
            return;
        }
        if (const std::optional<ProcessEnd> passed = waiter.boundPassed()) {
            run.end = *passed;
            return;
        }
        ::poll(nullptr, 0, waiter.pollMilliseconds());
    }
}

// The error number the child sent before it gave up, or 0 once it became the
// program (exec closed the report's end).
int startFailure(int report)
{
    int failure = 0;
    ssize_t count = 0;
    while ((count = ::read(report, &failure, sizeof failure)) < 0 && errno == EINTR) {
    }
    return count == static_cast<ssize_t>(sizeof failure) ? failure : 0;
}

ProcessRun notStarted(int errorNumber)
{
    ProcessRun run;
    run.end = ProcessEnd::NotStarted;
    run.status = errorNumber;
    return run;
}

} // namespace

ProcessRun runProcess(const ProcessStart& start, const ProcessLimits& limits, const std::atomic<bool>* cancel,
                      const std::function<void(const std::string&)>& onOutput)
{
    ChildSetup setup;
    setup.limits = &limits;
    if (start.arguments.empty()) return notStarted(ENOENT);
    if (const int failure = findProgram(start.arguments.front(), setup.program); failure != 0) {
        return notStarted(failure);
    }
    setup.arguments = start.arguments;
    for (std::string& argument : setup.arguments) setup.argv.push_back(argument.data());
    setup.argv.push_back(nullptr);
    setup.folder = start.folder.string();

    const FileDescriptor nullInput = start.input < 0 ? openNull(O_RDONLY) : FileDescriptor();
    const FileDescriptor nullErrors = start.errorsWithOutput ? FileDescriptor() : openNull(O_WRONLY);
    int outputEnds[2];
    int reportEnds[2];
    if ((start.input < 0 && !nullInput.isOpen()) || (!start.errorsWithOutput && !nullErrors.isOpen()) ||
        ::pipe2(outputEnds, O_CLOEXEC) != 0) {
        return notStarted(errno);
    }
    const FileDescriptor output(outputEnds[0]);
    FileDescriptor childOutput(outputEnds[1]);
    if (::pipe2(reportEnds, O_CLOEXEC) != 0) return notStarted(errno);
    const FileDescriptor report(reportEnds[0]);
    FileDescriptor childReport(reportEnds[1]);
    setup.input = start.input < 0 ? nullInput.get() : start.input;
    setup.output = childOutput.get();
    setup.errors = start.errorsWithOutput ? childOutput.get() : nullErrors.get();
    setup.report = childReport.get();

    const pid_t child = ::fork();
    if (child < 0) return notStarted(errno);
    if (child == 0) becomeProgram(setup);
    ::setpgid(child, child); // also here, so that a kill right away reaches the group
    childOutput.close();
    childReport.close();
    if (const int failure = startFailure(report.get()); failure != 0) {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
        return notStarted(failure);
    }

    const Waiter waiter(child, limits, cancel);
    ProcessRun run;
    if (const std::optional<ProcessEnd> passed = readOutput(waiter, output.get(), limits.outputBytes, run.output, onOutput)) {
        run.end = *passed;
        return run;
    }
    collectStatus(waiter, run);
    return run;
}

} // namespace led
