#include "host/process/HexBuild.h"

#include "core/Errors.h"
#include "core/sentences/Catalogue.h"
#include "host/files/TemporaryFolder.h"
#include "host/files/TextFiles.h"
#include "host/process/ProcessRun.h"

#include <vector>

namespace led {

namespace {

namespace fs = std::filesystem;

constexpr const char* kCompiler = "avr-gcc";
constexpr const char* kCppCompiler = "avr-g++";
constexpr const char* kObjcopy = "avr-objcopy";
constexpr const char* kElfName = "firmware.elf";
constexpr const char* kHexName = "firmware.hex";
// The start of the build's temporary folder's name.
constexpr const char* kFolderPrefix = "ledcodegen-hex-";

// The Arduino build's own flags (platform.txt of arduino-core-avr), less
// link-time optimisation; its core does not compile with avr-gcc's default
// C++ dialect. ARDUINO is the IDE version those cores were released with.
const std::vector<std::string> kArduinoCppFlags = {"-std=gnu++11", "-fpermissive", "-fno-exceptions",
                                                   "-fno-threadsafe-statics", "-Wno-error=narrowing"};
const std::vector<std::string> kArduinoCFlags = {"-std=gnu11"};
const std::vector<std::string> kArduinoCommonFlags = {"-w", "-Os", "-ffunction-sections", "-fdata-sections",
                                                      "-DARDUINO=10807", "-DARDUINO_ARCH_AVR"};

constexpr ProcessLimits kToolLimits{.clock = kToolTimeLimit, .outputBytes = kToolOutputLimit,
                                    .memoryBytes = std::nullopt, .processorSeconds = std::nullopt};

// Where the build runs its tools, what may end it early, and the language
// of the lines the build adds to the tools' messages.
struct BuildPlace {
    const fs::path& folder;
    const std::atomic<bool>* cancel;
    Language language;
};

// The line the messages get when a tool passed a limit; empty for any other end.
std::string limitPassed(const std::string& tool, ProcessEnd end, Language language)
{
    if (end == ProcessEnd::TimeLimit) {
        return sentence(SentenceKey::HexToolTookTooLong, language, {tool, std::to_string(kToolTimeLimit.count())}) +
               "\n";
    }
    if (end == ProcessEnd::OutputLimit) {
        return sentence(SentenceKey::HexToolWroteTooMuch, language, {tool, std::to_string(kToolOutputLimit)}) + "\n";
    }
    return {};
}

// Runs one step; false ends the build, with build saying why.
bool step(HexBuild& build, const std::vector<std::string>& arguments, const BuildPlace& place)
{
    const ProcessRun run = runProcess({.arguments = arguments, .folder = place.folder}, kToolLimits, place.cancel);
    build.messages += run.output + limitPassed(arguments.front(), run.end, place.language);
    switch (run.end) {
    case ProcessEnd::Exited:
        if (run.status == 0) return true;
        build.outcome = HexBuildOutcome::Failed;
        return false;
    case ProcessEnd::NotStarted: build.outcome = HexBuildOutcome::ToolchainMissing; return false;
    case ProcessEnd::Cancelled: build.outcome = HexBuildOutcome::Cancelled; return false;
    case ProcessEnd::Signalled:
    case ProcessEnd::TimeLimit:
    case ProcessEnd::OutputLimit: build.outcome = HexBuildOutcome::Failed; return false;
    }
    return false;
}

std::vector<std::string> join(std::vector<std::string> first, const std::vector<std::string>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::vector<std::string> targetFlags(const FirmwareOptions& options)
{
    return {"-mmcu=" + std::string(options.chip->mmcu), "-DF_CPU=" + std::to_string(options.clockHz) + "UL"};
}

bool linkCProgram(HexBuild& build, const BuildPlace& place, const FirmwareOptions& options)
{
    return step(build, join(join({kCompiler}, targetFlags(options)), {"-Os", "-o", kElfName, "main.c"}), place);
}

// The core's sources a sketch that writes the ports itself can use: start-up,
// timers, pins and interrupts. Its classes (String, Serial, ...) are left out:
// Debian's String does not compile with its avr-gcc 5, and Serial would link
// interrupt handlers the sketch never asked for.
const std::vector<std::string> kArduinoCoreSources = {
    "main.cpp", "abi.cpp", "new.cpp", "hooks.c", "wiring.c", "wiring_digital.c", "wiring_analog.c",
    "wiring_pulse.c", "wiring_pulse.S", "wiring_shift.c", "WInterrupts.c",
};

// The sketch and the core, as the Arduino build compiles them; the linker
// keeps what the sketch uses.
bool linkSketch(HexBuild& build, const BuildPlace& place, const FirmwareOptions& options)
{
    const fs::path core = fs::path(kArduinoCoreFolder) / "cores" / "arduino";
    const fs::path variant = fs::path(kArduinoCoreFolder) / "variants" / "standard";
    const std::vector<std::string> common =
        join(join(targetFlags(options), kArduinoCommonFlags), {"-I" + core.string(), "-I" + variant.string()});
    std::vector<std::string> objects;
    const auto compile = [&](const std::string& compiler, const std::vector<std::string>& flags,
                             const std::string& source, const std::vector<std::string>& language) {
        const std::string object = "o" + std::to_string(objects.size()) + ".o";
        objects.push_back(object);
        return step(build, join(join(join(join({compiler}, language), common), flags), {"-c", source, "-o", object}),
                    place);
    };
    if (!compile(kCppCompiler, kArduinoCppFlags, "sketch.ino", {"-x", "c++"})) return false;
    for (const std::string& name : kArduinoCoreSources) {
        const fs::path source = core / name;
        const std::string extension = source.extension().string();
        bool compiled = true;
        if (extension == ".cpp") compiled = compile(kCppCompiler, kArduinoCppFlags, source.string(), {});
        else if (extension == ".c") compiled = compile(kCompiler, kArduinoCFlags, source.string(), {});
        else if (extension == ".S") compiled = compile(kCompiler, {}, source.string(), {"-x", "assembler-with-cpp"});
        if (!compiled) return false;
    }
    return step(build,
                join(join({kCompiler, "-mmcu=" + std::string(options.chip->mmcu), "-Os", "-Wl,--gc-sections", "-o",
                           kElfName},
                          objects),
                     {"-lm"}),
                place);
}

} // namespace

HexBuild buildHexIn(const fs::path& folder, const std::string& programText, const FirmwareOptions& options,
                    const std::atomic<bool>* cancel, Language language)
{
    HexBuild build;
    const bool sketch = options.target == FirmwareTarget::ArduinoSketch;
    if (sketch && !fs::is_directory(fs::path(kArduinoCoreFolder) / "cores" / "arduino")) {
        build.outcome = HexBuildOutcome::ArduinoCoreMissing;
        return build;
    }
    try {
        // A new file in the build's own folder: there is no note to show.
        static_cast<void>(writeWholeFile(folder / (sketch ? "sketch.ino" : "main.c"), programText));
    } catch (const Exception& error) {
        build.messages = error.message() + "\n";
        return build;
    }
    const BuildPlace place{folder, cancel, language};
    const bool linked = sketch ? linkSketch(build, place, options) : linkCProgram(build, place, options);
    if (!linked || !step(build, {kObjcopy, "-O", "ihex", "-R", ".eeprom", kElfName, kHexName}, place)) return build;
    try {
        build.hex = readWholeFile(folder / kHexName);
        build.outcome = HexBuildOutcome::Built;
    } catch (const Exception& error) {
        build.messages += error.message() + "\n";
    }
    return build;
}

HexBuild buildHex(const std::string& programText, const FirmwareOptions& options, const std::atomic<bool>* cancel,
                  Language language)
{
    const TemporaryFolder folder(kFolderPrefix);
    if (folder.path().empty()) {
        return {HexBuildOutcome::Failed, "", sentence(SentenceKey::HexNoTemporaryFolder, language) + "\n"};
    }
    return buildHexIn(folder.path(), programText, options, cancel, language);
}

std::string hexBuildProblem(HexBuildOutcome outcome, Language language)
{
    switch (outcome) {
    case HexBuildOutcome::Built: return {};
    case HexBuildOutcome::ToolchainMissing: return sentence(SentenceKey::HexToolchainMissing, language);
    case HexBuildOutcome::ArduinoCoreMissing: return sentence(SentenceKey::HexArduinoCoreMissing, language);
    case HexBuildOutcome::Failed: return sentence(SentenceKey::HexCompilerFailed, language);
    case HexBuildOutcome::Cancelled: return sentence(SentenceKey::HexBuildCancelled, language);
    }
    return {};
}

} // namespace led
