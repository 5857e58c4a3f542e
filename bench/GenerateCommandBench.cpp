// The Generate command with every cell lit, against the least any program
// must do to leave the same file behind: one open, one write, one close of
// the same bytes at the same path.

#include "host/GenerateCommand.h"
#include "core/pattern/LedPattern.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The worked example's speed and radius (delay 407 us per column).
constexpr const char* kSpeedText = "1500";
constexpr const char* kRadiusText = "50";

constexpr mode_t kNewFileMode = 0666;

// A front end whose grid has every cell ticked: the largest file the command writes.
class AllCellsLitView : public led::MainWindowView {
public:
    std::string readSpeedText() override { return kSpeedText; }
    std::string readRadiusText() override { return kRadiusText; }
    void showPointPeriod(const std::string& text) override { pointPeriod_ = text; }
    void showPointCount(const std::string& text) override { pointCount_ = text; }
    bool isCellLit(int) override { return true; }

private:
    std::string pointPeriod_;
    std::string pointCount_;
};

// One scratch folder for the whole run, so both benchmarks write the same path.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "ledcodegen-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw fs::filesystem_error("mkdtemp", std::error_code(errno, std::generic_category()));
        folder_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    fs::path codeFile() const { return folder_ / led::kCodeFileName; }

private:
    fs::path folder_;
};

const ScratchFolder& scratch()
{
    static const ScratchFolder folder;
    return folder;
}

std::string readWholeFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes the command writes, taken from one run of it.
const std::string& allCellsLitFile()
{
    static const std::string bytes = [] {
        AllCellsLitView view;
        led::GenerateCommand(led::DecimalSeparator::dot(), scratch().codeFile()).run(view);
        return readWholeFile(scratch().codeFile());
    }();
    return bytes;
}

bool writeInOneCall(const fs::path& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kNewFileMode);
    if (fd < 0) return false;
    const bool whole = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    return ::close(fd) == 0 && whole;
}

void BM_GenerateAllCellsLit(benchmark::State& state)
{
    AllCellsLitView view;
    const led::GenerateCommand command(led::DecimalSeparator::dot(), scratch().codeFile());
    for (auto _ : state) command.run(view);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * allCellsLitFile().size()));
}
BENCHMARK(BM_GenerateAllCellsLit);

void BM_SingleWriteFloor(benchmark::State& state)
{
    const std::string& bytes = allCellsLitFile();
    for (auto _ : state) {
        if (!writeInOneCall(scratch().codeFile(), bytes)) {
            state.SkipWithError("could not write the code file");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SingleWriteFloor);

} // namespace
