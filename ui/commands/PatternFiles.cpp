#include "ui/commands/PatternFiles.h"

#include "core/files/CodeFileReader.h"
#include "core/files/TextFiles.h"
#include "core/GenerateCommand.h"
#include "core/pattern/PatternText.h"
#include "ui/app/LedApplication.h"
#include "ui/app/SaveNote.h"
#include "ui/commands/ImageImportDialog.h"
#include "ui/commands/PictureDecoding.h"
#include "ui/drawing/Drawing.h"
#include "ui/window/TypedNumbers.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMessageBox>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <utility>

namespace led::ui {

namespace {

const QString kAllFilesFilter = QStringLiteral("Все файлы (*)");
const QString kPatternFilters = QStringLiteral("Рисунки (*.txt)") + QStringLiteral(";;") + kAllFilesFilter;
const QString kCodeFilters = QStringLiteral("Файлы кода (*.txt)") + QStringLiteral(";;") + kAllFilesFilter;
// Added to the name of a file saved without a suffix.
const QString kTextSuffix = QStringLiteral("txt");

// Names for the undo stack, as the menu names the commands.
const QString kOpenPatternStep = QStringLiteral("Открыть рисунок");
const QString kOpenCodeFileStep = QStringLiteral("Открыть файл кода");
const QString kImportImageStep = QStringLiteral("Импорт изображения");

// "Изображения (*.png *.jpg ...)" for every format this Qt reads, asked only
// when the import is first used, since asking loads every image plugin.
QString imageFilters()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    }
    return QStringLiteral("Изображения (%1)").arg(patterns.join(u' ')) + QStringLiteral(";;") + kAllFilesFilter;
}

// Said over the import dialog, which shows what the file holds: the rows
// past its end are made up by the reader, not the picture's.
void warnOfAPictureCutShort(const QString& name, QWidget* over)
{
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Импорт изображения"),
                                QStringLiteral("Файл %1 обрывается раньше, чем кончается изображение; "
                                               "импортирована только его часть.")
                                    .arg(name),
                                QMessageBox::Ok, over);
    box->setObjectName(QStringLiteral("pictureCutShortWarning"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

std::filesystem::path filePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// How messages name a file.
std::string fileName(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

// The typed numbers and the drawing, as the Generate command reads a window;
// nothing is shown on it.
class DrawingWindowView : public led::MainWindowView {
public:
    DrawingWindowView(const TypedNumbers& numbers, const Drawing& drawing) : numbers_(numbers), drawing_(drawing) {}

    std::string readSpeedText() override { return numbers_.speedText(); }
    std::string readRadiusText() override { return numbers_.radiusText(); }
    void showPointPeriod(const std::string&) override {}
    void showPointCount(const std::string&) override {}
    bool isCellLit(int k) override { return drawing_.pattern().isLit(k); }

private:
    const TypedNumbers& numbers_;
    const Drawing& drawing_;
};

} // namespace

PatternFiles::PatternFiles(Drawing& drawing, const TypedNumbers& numbers, LedApplication& application,
                           QWidget* window)
    : QObject(window),
      drawing_(drawing),
      numbers_(numbers),
      application_(application),
      window_(window),
      askForPath_([this](const PathRequest& request) { return askWithFileDialog(request); }),
      lastFolder_(QDir::currentPath())
{
    setObjectName(QStringLiteral("patternFiles"));
}

PatternFiles::PathAsker PatternFiles::setPathAsker(PathAsker asker) { return std::exchange(askForPath_, std::move(asker)); }

void PatternFiles::openPattern()
{
    guarded([this] {
        const QString path = askForPath(tr("Открыть рисунок"), kPatternFilters, false);
        if (path.isEmpty()) return;
        const led::LedPattern pattern = led::parsePatternText(led::readWholeFile(filePath(path)), fileName(path));
        drawing_.apply(pattern, kOpenPatternStep);
    });
}

void PatternFiles::savePatternAs()
{
    guarded([this] {
        const QString path = askForPath(tr("Сохранить рисунок как"), kPatternFilters, true);
        if (path.isEmpty()) return;
        showSaveNote(led::writeWholeFile(filePath(path), led::patternText(drawing_.pattern())), window_);
    });
}

void PatternFiles::openCodeFile()
{
    guarded([this] {
        const QString path = askForPath(tr("Открыть файл кода"), kCodeFilters, false);
        if (path.isEmpty()) return;
        const led::LedPattern pattern = led::readCodeFilePattern(led::readWholeFile(filePath(path)), fileName(path));
        drawing_.apply(pattern, kOpenCodeFileStep);
    });
}

void PatternFiles::importImage()
{
    guarded([this] {
        const QString path = askForPath(tr("Импорт изображения"), imageFilters(), false);
        if (path.isEmpty()) return;
        const std::optional<led::DecodedPicture> picture =
            decodePictureInBackground(path, QString::fromStdString(fileName(path)), window_);
        if (!picture) return; // cancelled
        ImageImportDialog* dialog = importDialog();
        dialog->setPicture(picture->image, QFileInfo(path).fileName());
        dialog->open();
        if (picture->cutShort) warnOfAPictureCutShort(QFileInfo(path).fileName(), dialog);
    });
}

void PatternFiles::copyCode()
{
    guarded([this] { QGuiApplication::clipboard()->setText(QString::fromStdString(codeText())); });
}

void PatternFiles::saveCodeAs()
{
    guarded([this] {
        // The numbers first, so that a typing error shows before a dialog is
        // answered in vain.
        const std::string code = codeText();
        const QString path =
            askForPath(tr("Сохранить код как"), kCodeFilters, true, QString::fromLatin1(led::kCodeFileName));
        if (path.isEmpty()) return;
        showSaveNote(led::writeWholeFile(filePath(path), code), window_);
    });
}

QString PatternFiles::askForPath(const QString& caption, const QString& nameFilters, bool saving,
                                 const QString& suggestedName)
{
    const QString start = suggestedName.isEmpty() ? lastFolder_ : QDir(lastFolder_).filePath(suggestedName);
    const QString path = askForPath_({caption, start, nameFilters, saving});
    if (!path.isEmpty()) lastFolder_ = QFileInfo(path).absolutePath();
    return path;
}

QString PatternFiles::askWithFileDialog(const PathRequest& request) const
{
    QFileDialog dialog(window_, request.caption, request.folder, request.nameFilters);
    dialog.setAcceptMode(request.saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (request.saving) dialog.setDefaultSuffix(kTextSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

// Exactly what the Generate command would write now, with its errors.
std::string PatternFiles::codeText() const
{
    DrawingWindowView view(numbers_, drawing_);
    return led::GenerateCommand(application_.decimalSeparator()).codeText(view);
}

ImageImportDialog* PatternFiles::importDialog()
{
    if (!importDialog_) {
        importDialog_ = new ImageImportDialog(window_);
        connect(importDialog_, &QDialog::accepted, this, &PatternFiles::onImportAccepted);
    }
    return importDialog_;
}

void PatternFiles::onImportAccepted()
{
    guarded([this] { drawing_.apply(importDialog_->pattern(), kImportImageStep); });
}

void PatternFiles::guarded(const std::function<void()>& command) const { application_.runEventHandler(command); }

} // namespace led::ui
