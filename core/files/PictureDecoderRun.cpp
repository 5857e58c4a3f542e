#include "core/files/PictureDecoderRun.h"

#include "core/Errors.h"
#include "core/files/FileDescriptor.h"
#include "core/files/WriteLoop.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace led {

namespace {

constexpr const char* kProgramName = "ledcodegen-picture-decoder";
// Names the decoder for a program run from elsewhere than beside it, such as
// the tests in their own folders.
constexpr const char* kProgramVariable = "LEDCODEGEN_PICTURE_DECODER";
// Where the package puts it, from the folder of the programs (bin).
#ifndef LEDCODEGEN_INSTALLED_PICTURE_DECODER
#define LEDCODEGEN_INSTALLED_PICTURE_DECODER "../libexec/ledcodegen/ledcodegen-picture-decoder"
#endif
constexpr const char* kInstalledProgram = LEDCODEGEN_INSTALLED_PICTURE_DECODER;

// The decoder's answers (see PictureDecoderProgram.cpp).
constexpr std::string_view kPictureHeader = "LEDGREY ";
constexpr std::string_view kOutOfMemory = "MEMORY\n";
constexpr std::string_view kRefusal = "ERROR ";
// The largest answer: a header line and 2 bytes a pixel of a picture whose
// long side is at most 1024 pixels (kWorkingSize); more is no answer.
constexpr std::size_t kLongestHeader = 64;
constexpr std::size_t kLargestAnswer = kLongestHeader + std::size_t{2} * 1024 * 1024;
constexpr int kLargestSide = 1024;
// How often a waiting run looks at its cancel flag.
constexpr int kCancelCheckMilliseconds = 50;
constexpr std::size_t kReadChunk = 65536;
constexpr std::uint64_t kBytesPerMiB = 1024 * 1024;
// The status of a child whose exec failed.
constexpr int kCouldNotStart = 127;

[[noreturn]] void refuse(const std::string& sourceName, const std::string& reason)
{
    throw Exception("Cannot read " + sourceName + " as a picture: " + reason);
}

std::string memoryLimitReason(const PictureDecodeLimits& limits)
{
    return "decoding it needs more than " + std::to_string(limits.memoryBytes / kBytesPerMiB) +
           " MiB of memory, the limit";
}

// The file's bytes where the decoder reads them as its standard input: a
// file in memory, so that writing them never waits for the decoder.
FileDescriptor inputHolding(std::string_view bytes, const std::string& sourceName)
{
    FileDescriptor input(::memfd_create("picture", MFD_CLOEXEC));
    if (!input.isOpen() || writeWhole(input.get(), bytes) != 0 || ::lseek(input.get(), 0, SEEK_SET) != 0) {
        refuse(sourceName, std::string("cannot hand it to the decoder: ") + std::strerror(errno));
    }
    return input;
}

// AddressSanitizer reserves terabytes of address space for its shadow
// memory, so a sanitized build (a test build) cannot bound the decoder's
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

// Between fork and exec only async-signal-safe calls are made.
[[noreturn]] void becomeDecoder(const PictureDecodeLimits& limits, int input, int output, char* const* argv)
{
    const rlimit memory{limits.memoryBytes, limits.memoryBytes};
    const rlimit processor{static_cast<rlim_t>(limits.processorSeconds), static_cast<rlim_t>(limits.processorSeconds) + 1};
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if ((kAddressSpaceCanBeBounded && ::setrlimit(RLIMIT_AS, &memory) != 0) ||
        ::setrlimit(RLIMIT_CPU, &processor) != 0 ||
        ::dup2(input, STDIN_FILENO) < 0 || ::dup2(output, STDOUT_FILENO) < 0 || quiet < 0 ||
        ::dup2(quiet, STDERR_FILENO) < 0) {
        ::_exit(kCouldNotStart);
    }
    ::execv(argv[0], argv);
    ::_exit(kCouldNotStart);
}

// Ends the decoder and waits for it, so that no process is left behind.
void endDecoder(pid_t decoder)
{
    ::kill(decoder, SIGKILL);
    while (::waitpid(decoder, nullptr, 0) < 0 && errno == EINTR) {
    }
}

struct DecoderRun {
    std::string answer;
    int status = 0;
};

// Reads the answer until the decoder closes its output, within the clock
// limit, watching cancel; then collects the decoder's status.
DecoderRun readAnswer(pid_t decoder, int output, const std::string& sourceName, const PictureDecodeLimits& limits,
                      const std::atomic<bool>* cancel)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(limits.clockSeconds);
    DecoderRun run;
    char chunk[kReadChunk];
    for (;;) {
        if (cancel && cancel->load()) {
            endDecoder(decoder);
            throw PictureDecodeCancelled();
        }
        if (Clock::now() >= deadline) {
            endDecoder(decoder);
            refuse(sourceName, "decoding it took longer than " + std::to_string(limits.clockSeconds) + " s, the limit");
        }
        pollfd request{.fd = output, .events = POLLIN, .revents = 0};
        if (::poll(&request, 1, kCancelCheckMilliseconds) <= 0) continue;
        const ssize_t count = ::read(output, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        if (run.answer.size() + static_cast<std::size_t>(count) > kLargestAnswer) {
            endDecoder(decoder);
            refuse(sourceName, "the decoder gave more than a picture");
        }
        run.answer.append(chunk, static_cast<std::size_t>(count));
    }
    while (::waitpid(decoder, &run.status, 0) < 0) {
        if (errno != EINTR) refuse(sourceName, std::string("the decoder was lost: ") + std::strerror(errno));
    }
    return run;
}

std::optional<int> numberAt(std::string_view& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    if (!text.empty() && (text.front() == ' ' || text.front() == '\n')) text.remove_prefix(1);
    return value;
}

// "LEDGREY w h c\n" and the pixels, checked against each other.
std::optional<DecodedPicture> pictureIn(std::string_view answer)
{
    if (!answer.starts_with(kPictureHeader)) return std::nullopt;
    answer.remove_prefix(kPictureHeader.size());
    const std::optional<int> width = numberAt(answer);
    const std::optional<int> height = numberAt(answer);
    const std::optional<int> cutShort = numberAt(answer);
    if (!width || !height || !cutShort || *width < 1 || *height < 1 || *width > kLargestSide ||
        *height > kLargestSide || answer.size() != std::size_t{2} * static_cast<std::size_t>(*width) * static_cast<std::size_t>(*height)) {
        return std::nullopt;
    }
    DecodedPicture picture{GreyImage(*width, *height), *cutShort != 0};
    std::size_t at = 0;
    for (int y = 0; y < *height; ++y) {
        for (int x = 0; x < *width; ++x, at += 2) {
            picture.image.set(x, y, {static_cast<std::uint8_t>(answer[at]), static_cast<std::uint8_t>(answer[at + 1])});
        }
    }
    return picture;
}

// What a decoder's end says: the picture, its refusal, or the limit it hit.
DecodedPicture outcomeOf(const DecoderRun& run, const std::string& sourceName, const PictureDecodeLimits& limits)
{
    if (WIFSIGNALED(run.status)) {
        const int signal = WTERMSIG(run.status);
        // SIGXCPU at the soft processor limit, SIGKILL at the hard one (the
        // run's own SIGKILL at the clock limit does not come here).
        if (signal == SIGXCPU || signal == SIGKILL) {
            refuse(sourceName, "decoding it needs more than " + std::to_string(limits.processorSeconds) +
                                   " s of processor time, the limit");
        }
        // Qt's readers end the process (SIGABRT, SIGSEGV) where an
        // allocation fails and they do not check it.
        refuse(sourceName, "the decoder stopped with signal " + std::to_string(signal) +
                               ", as it does past its limit of " + std::to_string(limits.memoryBytes / kBytesPerMiB) +
                               " MiB of memory");
    }
    if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == kCouldNotStart) {
        refuse(sourceName, std::string("the decoder ") + kProgramName + " could not be started");
    }
    if (run.answer == kOutOfMemory) refuse(sourceName, memoryLimitReason(limits));
    if (run.answer.starts_with(kRefusal) && run.answer.ends_with('\n')) {
        throw Exception(run.answer.substr(kRefusal.size(), run.answer.size() - kRefusal.size() - 1));
    }
    if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) {
        if (std::optional<DecodedPicture> picture = pictureIn(run.answer)) return std::move(*picture);
    }
    refuse(sourceName, "the decoder gave no picture");
}

} // namespace

std::filesystem::path pictureDecoderProgram()
{
    if (const char* chosen = std::getenv(kProgramVariable); chosen && *chosen) return chosen;
    std::error_code error;
    const std::filesystem::path programs = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    if (std::filesystem::exists(programs / kProgramName, error)) return programs / kProgramName;
    return (programs / kInstalledProgram).lexically_normal();
}

DecodedPicture decodePictureInProgram(std::string_view bytes, const std::string& sourceName,
                                      const PictureDecodeLimits& limits, const std::atomic<bool>* cancel,
                                      const std::filesystem::path& program)
{
    FileDescriptor input = inputHolding(bytes, sourceName);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) refuse(sourceName, std::string("cannot start the decoder: ") + std::strerror(errno));
    FileDescriptor output(ends[0]);
    FileDescriptor decoderEnd(ends[1]);
    std::string programText = program.string();
    std::string name = sourceName;
    char* const argv[] = {programText.data(), name.data(), nullptr};
    const pid_t decoder = ::fork();
    if (decoder < 0) refuse(sourceName, std::string("cannot start the decoder: ") + std::strerror(errno));
    if (decoder == 0) becomeDecoder(limits, input.get(), decoderEnd.get(), argv);
    decoderEnd.close();
    input.close();
    return outcomeOf(readAnswer(decoder, output.get(), sourceName, limits, cancel), sourceName, limits);
}

} // namespace led
