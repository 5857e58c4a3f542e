// ledcodegen-picture-decoder: decodes one picture file for the pattern
// importer, in a process of its own that its caller runs under limits of
// memory and processor time and ends after a timeout
// (host/process/PictureDecoderRun.h). Whatever a hostile file makes Qt's
// readers do, the caller's window and command line stay as they were. What
// it reads and answers is core/files/PictureDecoderProtocol.h.

#include "core/Errors.h"
#include "core/files/PictureDecoderProtocol.h"
#include "imagefile/HeadlessGuiApplication.h"
#include "imagefile/PictureDecoder.h"

#include <QRunnable>
#include <QString>
#include <QtGlobal>
#include <QThreadPool>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <malloc.h>
#include <new>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Qt's image code does not throw when memory runs out: it warns and goes on
// with a null image, and the reader then fails with an unknown error, or an
// SVG is drawn without the picture that did not fit. Its warnings tell.
std::atomic<bool> memoryRanOut{false};

void watchForMemoryWarnings(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (message.contains(QLatin1String("out of memory"), Qt::CaseInsensitive) ||
        message.contains(QLatin1String("allocation limit"), Qt::CaseInsensitive) ||
        message.contains(QLatin1String("Failed to allocate"), Qt::CaseInsensitive)) {
        memoryRanOut = true;
    }
}

constexpr std::size_t kReadChunk = 64 * 1024;

void writeAnswer(std::string_view answer) { std::cout.write(answer.data(), static_cast<std::streamsize>(answer.size())); }

// Whether a failed decoding ran out of memory: Qt's warning said so, or the
// pixels the file declares do not fit now that the decoding has let go of
// everything it took. (A reader's allocation fails without a warning.)
bool ranOutOfMemory(const std::string& bytes)
{
    if (memoryRanOut) return true;
    const std::int64_t pixelBytes = led::declaredPixelBytes(bytes);
    if (pixelBytes <= 0) return false;
    void* room = std::malloc(static_cast<std::size_t>(pixelBytes));
    std::free(room);
    return room == nullptr;
}

// Decodes and writes the answer; the status of the process.
int decodeAndAnswer(const std::string& bytes, const std::string& sourceName)
{
    try {
        const led::WorkingPicture picture = led::decodeWorkingPicture(bytes, sourceName);
        if (memoryRanOut) throw std::bad_alloc();
        writeAnswer(led::pictureAnswer(picture.image, picture.cutShort));
        return std::cout.flush() ? led::kPictureDecoded : led::kPictureRefused;
    } catch (const std::bad_alloc&) {
        writeAnswer(led::kOutOfMemoryAnswer);
    } catch (const led::Exception& error) {
        writeAnswer(ranOutOfMemory(bytes) ? std::string(led::kOutOfMemoryAnswer) : led::refusalAnswer(error.message()));
    }
    std::cout.flush();
    return led::kPictureRefused;
}

// The standard input whole, in one block of its size where it tells it (the
// caller hands the file over in memory, a regular file): a string grown as
// it reads would hold twice the file for a moment, and a file within the
// stated limit would pass the memory limit while it is read.
std::string wholeInput()
{
    std::string bytes;
    struct stat status {};
    if (::fstat(STDIN_FILENO, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(status.st_size));
    }
    char chunk[kReadChunk];
    for (;;) {
        std::cin.read(chunk, sizeof chunk);
        bytes.append(chunk, static_cast<std::size_t>(std::cin.gcount()));
        if (!std::cin) break;
    }
    return bytes;
}

} // namespace

// Fontconfig, which Qt's font database loads, keeps a few blocks for the
// process's lifetime that LeakSanitizer cannot see referenced; in a
// sanitized build a report would change the decoder's exit status.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

int main(int argc, char** argv)
{
    const std::string sourceName = argc > 1 ? argv[1] : "the picture";
    // One heap for all threads: each further arena would reserve 64 MiB of
    // the address space that the memory limit bounds.
    mallopt(M_ARENA_MAX, 1);
    std::ios::sync_with_stdio(false);
    const led::HeadlessGuiApplication application; // in the main thread, as Qt requires
    qInstallMessageHandler(watchForMemoryWarnings);
    const std::string bytes = wholeInput();
    // Qt spreads a large conversion or scaling over its thread pool and
    // waits for the pieces; when the memory limit keeps a thread from
    // starting, that wait never ends. From inside a pool thread Qt does the
    // work in that thread alone, so the decoding runs in one.
    int status = led::kPictureRefused;
    QThreadPool* pool = QThreadPool::globalInstance();
    QRunnable* task = QRunnable::create([&] { status = decodeAndAnswer(bytes, sourceName); });
    if (pool->tryStart(task)) {
        pool->waitForDone();
    } else {
        task->run();
        delete task;
    }
    return status;
}
