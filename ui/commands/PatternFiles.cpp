#include "ui/commands/PatternFiles.h"

#include "core/files/CodeFileNotices.h"
#include "core/files/CodeFileReader.h"
#include "core/files/FileKind.h"
#include "host/files/TextFiles.h"
#include "host/GenerateCommand.h"
#include "core/pattern/PatternText.h"
#include "core/sentences/Catalogue.h"
#include "ui/app/Announcement.h"
#include "ui/app/LabelCaption.h"
#include "ui/app/LedApplication.h"
#include "ui/app/SaveNote.h"
#include "ui/commands/ImageImportDialog.h"
#include "ui/commands/PictureDecoding.h"
#include "ui/drawing/Drawing.h"
#include "ui/drawing/TypedNumbers.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMessageBox>
#include <QStringList>
#include <QWidget>

#include <filesystem>
#include <optional>
#include <utility>

namespace led::ui {

namespace {

const QString kAllFilesFilter = QStringLiteral("Все файлы (*)");
const QString kPatternFilters = QStringLiteral("Рисунки (*.txt)") + QStringLiteral(";;") + kAllFilesFilter;
const QString kCodeFilters = QStringLiteral("Файлы кода (*.txt)") + QStringLiteral(";;") + kAllFilesFilter;

// The dialogs' captions, as the menu names the commands; a file opened into
// the grid names its step for undo the same way.
const QString kOpenPatternCaption = QStringLiteral("Открыть рисунок");
const QString kSavePatternCaption = QStringLiteral("Сохранить рисунок как");
const QString kOpenCodeFileCaption = QStringLiteral("Открыть файл кода");
const QString kImportImageCaption = labelCaption(led::Label::ImportPicture);
const QString kSaveCodeCaption = QStringLiteral("Сохранить код как");

// "*.png *.jpg ..." for every format this Qt reads, asked only when a
// command that opens pictures is first used, since asking loads every image
// plugin.
QString imagePatterns()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    }
    return patterns.join(u' ');
}

QString imageFilters()
{
    return QStringLiteral("Изображения (%1)").arg(imagePatterns()) + QStringLiteral(";;") + kAllFilesFilter;
}

// Open takes any of the three kinds, told apart by their first bytes; the
// filters only help to find them.
QString openFilters()
{
    return QStringLiteral("Рисунки, файлы кода и изображения (*.txt %1)").arg(imagePatterns()) +
           QStringLiteral(";;") + kPatternFilters;
}

// What Копировать код says it copied: "Код скопирован: 14 строк", as the page says it.
QString copiedCodeNotice(const std::string& code)
{
    return QString::fromStdString(led::codeCopiedNotice(code, led::Language::Russian));
}

// Said over the import dialog, which shows what the file holds: the rows
// past its end are made up by the reader, not the picture's.
void warnOfAPictureCutShort(const QString& name, QWidget* over)
{
    auto* box = new QMessageBox(QMessageBox::Warning, kImportImageCaption,
                                QString::fromStdString(led::sentence(led::SentenceKey::PictureEndsEarly,
                                                                     led::Language::Russian, {name.toStdString()})),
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
      askForPath_([window](const PathRequest& request) { return askWithFileDialog(window, request); }),
      lastFolder_(QDir::currentPath())
{
    setObjectName(QStringLiteral("patternFiles"));
}

PathAsker PatternFiles::setPathAsker(PathAsker asker) { return std::exchange(askForPath_, std::move(asker)); }

void PatternFiles::openPattern()
{
    guarded([this] {
        const QString path = askForPath(kOpenPatternCaption, openFilters(), false);
        if (path.isEmpty()) return;
        // Read with a picture's room, the largest of the three; whatever is
        // no picture or code file is read as a drawing, whose reader names
        // the line and column of a mistake.
        std::string bytes = led::readWholeFile(filePath(path), led::kPictureFileRead);
        const led::FileKind kind = led::fileKindOf(bytes);
        // Text beyond a text file's limit is refused as a text file, with
        // that limit in the message.
        if (kind != led::FileKind::Picture && bytes.size() > led::kTextFileLimit) bytes = led::readWholeFile(filePath(path));
        switch (kind) {
        case led::FileKind::Picture: decodeAndShowImportDialog(path); return;
        case led::FileKind::CodeFile:
            drawing_.apply(led::readCodeFilePattern(bytes, fileName(path)), kOpenCodeFileCaption);
            return;
        case led::FileKind::Drawing: break;
        }
        drawing_.apply(led::parsePatternText(bytes, fileName(path)), kOpenPatternCaption);
    });
}

void PatternFiles::savePatternAs()
{
    guarded([this] {
        const QString path = askForPath(kSavePatternCaption, kPatternFilters, true);
        if (path.isEmpty()) return;
        saveWholeFile(filePath(path), led::patternText(drawing_.pattern()), window_);
    });
}

void PatternFiles::openCodeFile() { openInto(kOpenCodeFileCaption, kCodeFilters, led::readCodeFilePattern); }

void PatternFiles::openInto(const QString& caption, const QString& nameFilters, PatternReader read)
{
    guarded([this, caption, nameFilters, read] {
        const QString path = askForPath(caption, nameFilters, false);
        if (path.isEmpty()) return;
        const led::LedPattern pattern = read(led::readWholeFile(filePath(path)), fileName(path));
        drawing_.apply(pattern, caption);
    });
}

void PatternFiles::importImage()
{
    guarded([this] {
        const QString path = askForPath(kImportImageCaption, imageFilters(), false);
        if (path.isEmpty()) return;
        decodeAndShowImportDialog(path);
    });
}

void PatternFiles::decodeAndShowImportDialog(const QString& path)
{
    const std::optional<led::DecodedPicture> picture =
        decodePictureInBackground(path, QString::fromStdString(fileName(path)), window_);
    if (!picture) return; // cancelled
    ImageImportDialog* dialog = importDialog();
    dialog->setPicture(picture->image, QFileInfo(path).fileName());
    dialog->open();
    if (picture->cutShort) warnOfAPictureCutShort(QFileInfo(path).fileName(), dialog);
}

void PatternFiles::copyCode()
{
    guarded([this] {
        const std::string code = codeText();
        QGuiApplication::clipboard()->setText(QString::fromStdString(code));
        QWidget* focus = window_->focusWidget();
        announce(focus ? focus : window_, copiedCodeNotice(code));
    });
}

void PatternFiles::saveCodeAs()
{
    guarded([this] {
        // The numbers first, so that a typing error shows before a dialog is
        // answered in vain.
        const std::string code = codeText();
        const QString path =
            askForPath(kSaveCodeCaption, kCodeFilters, true, QString::fromLatin1(led::kCodeFileName));
        if (path.isEmpty()) return;
        saveWholeFile(filePath(path), code, window_);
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

// Exactly what the Generate command would write now, with its errors.
std::string PatternFiles::codeText() const
{
    DrawingWindowView view(numbers_, drawing_);
    return led::GenerateCommand(application_.decimalSeparator()).codeText(view);
}

ImageImportDialog* PatternFiles::importDialog()
{
    if (!importDialog_) {
        importDialog_ = new ImageImportDialog(application_, window_);
        connect(importDialog_, &QDialog::accepted, this, &PatternFiles::onImportAccepted);
    }
    return importDialog_;
}

void PatternFiles::onImportAccepted()
{
    guarded([this] { drawing_.apply(importDialog_->pattern(), kImportImageCaption); });
}

void PatternFiles::guarded(const std::function<void()>& command) const { application_.runEventHandler(command); }

} // namespace led::ui
