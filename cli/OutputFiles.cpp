#include "cli/OutputFiles.h"

#include "cli/HelpText.h"
#include "core/TerminalText.h"
#include "host/files/OwnDescriptor.h"
#include "host/files/SameFile.h"
#include "host/files/TextFiles.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace led::cli {

namespace {

// The descriptor of the standard output.
constexpr int kStandardOutputDescriptor = 1;

// A device such as /dev/null takes any number of writers, and nothing written
// to it can overwrite another output.
bool isDevice(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode);
}

// Where the path leads, for comparing it with the other files: a name for
// one of the process's own descriptors stands for the file that descriptor
// has open.
std::string comparablePath(const std::string& path)
{
    const std::optional<int> own = ownDescriptorNamed(path);
    return own ? "/proc/self/fd/" + std::to_string(*own) : path;
}

// True when the file at path is what the standard output leads to, so
// that the two numbers printed there would run into it.
bool writtenToStandardOutput(const std::string& path)
{
    const std::optional<int> own = ownDescriptorNamed(path);
    return own && (*own == kStandardOutputDescriptor || descriptorsShareAFile(*own, kStandardOutputDescriptor));
}

// The code file as messages name it.
std::string outputName(const std::string& path) { return path == kStandardInputPath ? "standard output" : path; }

} // namespace

// The pattern, the code file and the preview must be three files: writing
// one over another would lose the pattern or leave a code file that is a
// picture. Checked before anything is read or written.
void refuseSharedFiles(const CommandLineOptions& options, const std::string& codeFilePath)
{
    struct NamedFile {
        const char* option;
        std::string path;
    };
    std::vector<NamedFile> files = {{options.outputPath ? "--output" : "the code file", codeFilePath}};
    if (options.previewPath) files.push_back({"--preview", *options.previewPath});
    if (options.firmwarePath) files.push_back({"--firmware", *options.firmwarePath});
    if (options.hexPath) files.push_back({"--hex", *options.hexPath});
    for (const auto& [option, path] : {std::pair{"--pattern", options.patternPath}, std::pair{"--image", options.imagePath}}) {
        if (path && *path != kStandardInputPath) files.push_back({option, *path});
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            const std::string first = comparablePath(files[i].path);
            if (nameTheSameFile(first, comparablePath(files[j].path)) && !isDevice(first)) {
                throw UsageError(std::string(files[i].option) + " '" + files[i].path + "' and " + files[j].option +
                                 " '" + files[j].path + "' are the same file");
            }
        }
    }
}

// Where the two numbers go: the standard output, unless the code file or the
// preview is written there; then the standard error, so that the standard
// output holds that file alone, whole, with nothing before or inside it.
std::ostream& resultStream(const CommandLineOptions& options, const std::string& codeFilePath, ProgramStreams streams)
{
    const bool taken = writtenToStandardOutput(codeFilePath) ||
                       (options.previewPath && writtenToStandardOutput(*options.previewPath));
    return taken ? streams.err : streams.out;
}

// The window's message for a file error does not say which file, and a
// script may write several; a reader that went away is said as such.
Exception codeFileError(const std::string& codeFilePath, const EInOutError& error)
{
    const std::string reason = error.hostErrorNumber() == EPIPE ? std::strerror(EPIPE) : error.message();
    return Exception("Cannot write " + outputName(codeFilePath) + ": " + reason);
}

// Writes a whole file (see writeWholeFile); a save that could only be made
// in place is said on err.
void saveWholeFile(const std::string& path, const std::string& bytes, std::ostream& err)
{
    const std::string note = writeWholeFile(path, bytes, Language::English);
    if (!note.empty()) err << kProgramName << ": note: " << escapeControlCharacters(note) << '\n';
}

} // namespace led::cli
