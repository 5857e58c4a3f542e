#include "ui/commands/PictureDecoding.h"

#include "core/Errors.h"
#include "core/sentences/Catalogue.h"
#include "host/files/TextFiles.h"
#include "ui/app/LabelCaption.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProgressDialog>
#include <QThread>

#include <atomic>
#include <exception>
#include <filesystem>
#include <memory>

namespace led::ui {

namespace {

// A decoding that ends sooner never shows the dialog.
constexpr int kProgressDelayMilliseconds = 400;

QString tr(const char* text) { return QCoreApplication::translate("PictureDecoding", text); }

} // namespace

std::optional<led::DecodedPicture> decodePictureInBackground(const QString& path, const QString& name,
                                                             QWidget* window)
{
    const std::string file = QFile::encodeName(path).toStdString();
    const std::string sourceName = name.toStdString();
    // Opening a FIFO waits for a writer, in a thread that no cancel reaches.
    std::error_code error;
    if (std::filesystem::is_fifo(file, error)) {
        // In English, as every other reason the picture decoder gives (PictureDecoderRun.h).
        throw led::Exception(led::sentence(led::SentenceKey::PictureFileIsAPipe, led::Language::English, {sourceName}));
    }
    std::atomic<bool> cancelled{false};
    std::optional<led::DecodedPicture> picture;
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            picture = led::decodePictureInProgram(led::readWholeFile(file, led::kPictureFileRead), sourceName,
                                                  led::kPictureDecodeLimits, &cancelled);
        } catch (const led::PictureDecodeCancelled&) {
        } catch (...) {
            failure = std::current_exception();
        }
    }));

    QProgressDialog progress(tr("Чтение изображения %1…").arg(name), labelCaption(led::Label::Cancel), 0, 0, window);
    progress.setObjectName(QStringLiteral("pictureDecodingProgress"));
    progress.setWindowTitle(labelCaption(led::Label::ImportPicture));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressDelayMilliseconds);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    QObject::connect(&progress, &QProgressDialog::canceled, [&cancelled] { cancelled = true; });

    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    progress.setValue(0); // starts the delay after which the dialog shows
    loop.exec();
    // The loop ends early only when the program quits (QuitSignals): the
    // decoder is ended rather than waited for.
    if (!thread->isFinished()) cancelled = true;
    thread->wait();
    progress.reset();

    if (failure) std::rethrow_exception(failure);
    return picture;
}

} // namespace led::ui
