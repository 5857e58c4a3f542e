#include "host/process/PictureDecoderRun.h"

#include "core/Errors.h"
#include "core/pattern/PictureLimits.h"
#include "core/sentences/Catalogue.h"
#include "host/files/FileDescriptor.h"
#include "host/files/WriteLoop.h"
#include "host/process/ProcessRun.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sys/mman.h>
#include <unistd.h>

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
constexpr std::uint64_t kBytesPerMiB = 1024 * 1024;

// The decoder's own reasons are Qt's readers', which are English; the
// reasons of its run are worded in the same language, for both front ends.
constexpr Language kRefusalLanguage = Language::English;

[[noreturn]] void refuse(const std::string& sourceName, SentenceKey reason,
                         std::initializer_list<std::string_view> figures = {})
{
    throw Exception(pictureRefusal(sourceName, sentence(reason, kRefusalLanguage, figures), kRefusalLanguage));
}

std::string memoryLimitMiB(const PictureDecodeLimits& limits) { return std::to_string(limits.memoryBytes / kBytesPerMiB); }

// The file's bytes where the decoder reads them as its standard input: a
// file in memory, so that writing them never waits for the decoder.
FileDescriptor inputHolding(std::string_view bytes, const std::string& sourceName)
{
    FileDescriptor input(::memfd_create("picture", MFD_CLOEXEC));
    if (!input.isOpen() || writeWhole(input.get(), bytes) != 0 || ::lseek(input.get(), 0, SEEK_SET) != 0) {
        refuse(sourceName, SentenceKey::PictureNotHandedToDecoder, {std::strerror(errno)});
    }
    return input;
}

ProcessLimits processLimitsOf(const PictureDecodeLimits& limits)
{
    return ProcessLimits{.clock = std::chrono::seconds(limits.clockSeconds),
                         .outputBytes = kLargestPictureAnswer,
                         .memoryBytes = limits.memoryBytes,
                         .processorSeconds = limits.processorSeconds};
}

// What the end of a decoder that exited or was killed by a signal says: the
// picture, its refusal, or the limit it hit.
DecodedPicture outcomeOf(const ProcessRun& run, const std::string& sourceName, const PictureDecodeLimits& limits)
{
    if (run.end == ProcessEnd::Signalled) {
        // SIGXCPU at the soft processor limit, SIGKILL at the hard one (the
        // runner's own kill at the clock limit is a TimeLimit end instead).
        if (run.status == SIGXCPU || run.status == SIGKILL) {
            refuse(sourceName, SentenceKey::PictureDecodingTooMuchProcessorTime,
                   {std::to_string(limits.processorSeconds)});
        }
        // Qt's readers end the process (SIGABRT, SIGSEGV) where an
        // allocation fails and they do not check it.
        refuse(sourceName, SentenceKey::PictureDecoderStoppedBySignal,
               {std::to_string(run.status), memoryLimitMiB(limits)});
    }
    if (run.output == kOutOfMemoryAnswer) {
        refuse(sourceName, SentenceKey::PictureDecodingTooMuchMemory, {memoryLimitMiB(limits)});
    }
    if (std::optional<std::string> refusal = refusalInAnswer(run.output)) throw Exception(std::move(*refusal));
    if (run.status == kPictureDecoded) {
        if (std::optional<DecodedPicture> picture = pictureInAnswer(run.output)) return std::move(*picture);
    }
    refuse(sourceName, SentenceKey::PictureDecoderGaveNoPicture);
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
    const FileDescriptor input = inputHolding(bytes, sourceName);
    const ProcessStart start{.arguments = {program.string(), sourceName},
                             .folder = {},
                             .input = input.get(),
                             .errorsWithOutput = false};
    const ProcessRun run = runProcess(start, processLimitsOf(limits), cancel);
    switch (run.end) {
    case ProcessEnd::Cancelled: throw PictureDecodeCancelled();
    case ProcessEnd::TimeLimit:
        refuse(sourceName, SentenceKey::PictureDecodingTooLong, {std::to_string(limits.clockSeconds)});
    case ProcessEnd::OutputLimit: refuse(sourceName, SentenceKey::PictureDecoderAnswerTooLong);
    case ProcessEnd::NotStarted: refuse(sourceName, SentenceKey::PictureDecoderNotStarted, {kProgramName});
    case ProcessEnd::Exited:
    case ProcessEnd::Signalled: break;
    }
    return outcomeOf(run, sourceName, limits);
}

} // namespace led
