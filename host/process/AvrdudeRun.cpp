#include "host/process/AvrdudeRun.h"

#include "host/process/ProcessRun.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

namespace led {

namespace {

// A 32 KiB flash written and verified takes about 10 s at 115200 baud, 60 s
// at the ATmega168 bootloader's 19200; USB programmers are no slower at
// their default bit clock. Beyond this something hangs.
constexpr std::chrono::minutes kAvrdudeClock{5};
// avrdude's messages with progress bars for the whole flash: a few KB.
constexpr std::size_t kAvrdudeOutputBytes = 1 << 20;
// How often the serial port is looked for while avrdude runs.
constexpr std::chrono::milliseconds kPortCheck{100};

// Ends the run when the caller cancels or the serial port disappears.
class RunWatch {
public:
    RunWatch(const FlashRequest& request, const std::atomic<bool>* cancel)
        : programmer_(request.programmer), port_(needsPort(*request.programmer) ? request.port : std::string()),
          cancel_(cancel), thread_([this](std::stop_token stop) { watch(stop); })
    {
    }

    const Programmer* programmer() const { return programmer_; }
    const std::atomic<bool>* stopFlag() const { return &stop_; }
    bool portGone() const { return portGone_; }
    bool cancelled() const { return cancel_ != nullptr && cancel_->load(); }

private:
    void watch(const std::stop_token& stop)
    {
        while (!stop.stop_requested() && !stop_) {
            std::error_code error;
            if (!port_.empty() && !std::filesystem::exists(port_, error) && !error) {
                portGone_ = true;
                stop_ = true;
            }
            if (cancelled()) stop_ = true;
            std::this_thread::sleep_for(kPortCheck);
        }
    }

    const Programmer* programmer_;
    std::string port_;
    const std::atomic<bool>* cancel_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> portGone_{false};
    std::jthread thread_; // last: started once the rest is in place
};

FlashFailure failureOf(const ProcessRun& process, const RunWatch& watch)
{
    switch (process.end) {
    case ProcessEnd::NotStarted:
        return process.status == ENOENT ? FlashFailure::AvrdudeMissing : FlashFailure::Other;
    case ProcessEnd::Cancelled:
        if (watch.cancelled()) return cancelledFailure(process.output, *watch.programmer());
        return watch.portGone() ? FlashFailure::PortUnusable : FlashFailure::Other;
    case ProcessEnd::TimeLimit: return FlashFailure::NoAnswer;
    case ProcessEnd::Exited: return classifyAvrdudeOutput(process.output, process.status == 0);
    case ProcessEnd::Signalled:
    case ProcessEnd::OutputLimit: break;
    }
    return FlashFailure::Other;
}

} // namespace

FlashRun runAvrdude(const FlashRequest& request, const std::atomic<bool>* cancel,
                    const std::function<void(const FlashProgress&)>& onProgress)
{
    const RunWatch watch(request, cancel);
    FlashProgress last;
    if (onProgress) onProgress(last); // connecting, before avrdude says anything
    const auto onOutput = [&](const std::string& output) {
        const FlashProgress progress = flashProgress(output);
        if (onProgress && (progress.percent != last.percent || progress.phase != last.phase)) onProgress(progress);
        last = progress;
    };
    const ProcessRun process =
        runProcess({avrdudeArguments(request)}, {kAvrdudeClock, kAvrdudeOutputBytes}, watch.stopFlag(), onOutput);
    FlashRun run;
    run.failure = failureOf(process, watch);
    run.signature = foundSignature(process.output);
    run.messages = process.output;
    return run;
}

} // namespace led
