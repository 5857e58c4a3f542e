#include "ui/commands/FirmwareDialog.h"

#include "core/ErrorText.h"
#include "core/Errors.h"
#include "core/display/DisplayWarningText.h"
#include "core/files/TextFiles.h"
#include "core/firmware/FirmwareProgram.h"
#include "ui/app/LedApplication.h"
#include "ui/app/SaveNote.h"
#include "ui/app/WarningColour.h"
#include "ui/drawing/Drawing.h"
#include "ui/drawing/TypedNumbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <utility>

namespace led::ui {

namespace {

QComboBox* choiceBox(const QString& name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    return box;
}

} // namespace

FirmwareDialog::FirmwareDialog(const Drawing& drawing, const TypedNumbers& numbers, LedApplication& application,
                               QWidget* parent)
    : QDialog(parent), drawing_(drawing), numbers_(numbers), application_(application),
      target_(choiceBox(QStringLiteral("firmwareTarget"), this)), chip_(choiceBox(QStringLiteral("firmwareChip"), this)),
      clock_(choiceBox(QStringLiteral("firmwareClock"), this)), start_(choiceBox(QStringLiteral("firmwareStart"), this)),
      closeLastColumn_(new QCheckBox(
          QString::fromStdString(led::lastColumnText(led::LastColumn::Closed, led::Language::Russian)), this)),
      program_(new QPlainTextEdit(this)), warnings_(new QLabel(this)),
      saveProgram_(new QPushButton(QStringLiteral("Сохранить программу…"), this)),
      buildHex_(new QPushButton(QStringLiteral("Собрать .hex"), this)),
      saveHex_(new QPushButton(QStringLiteral("Сохранить .hex…"), this)), hexStatus_(new QLabel(this)),
      compilerMessages_(new QPlainTextEdit(this)),
      askForPath_([this](const PathRequest& request) { return askWithFileDialog(this, request); })
{
    setWindowTitle(QStringLiteral("Прошивка"));
    for (const led::FirmwareTargetChoice& row : led::firmwareTargets()) target_->addItem(QString::fromUtf8(row.russian));
    for (const led::ChipChoice& row : led::chips()) chip_->addItem(QString::fromUtf8(row.name));
    for (const led::ClockChoice& row : led::clocks()) clock_->addItem(QString::fromUtf8(row.russian));
    for (const led::PassStartChoice& row : led::passStarts()) start_->addItem(QString::fromUtf8(row.russian));
    closeLastColumn_->setObjectName(QStringLiteral("firmwareCloseLastColumn"));
    program_->setObjectName(QStringLiteral("firmwareProgram"));
    program_->setReadOnly(true);
    program_->setLineWrapMode(QPlainTextEdit::NoWrap);
    program_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    program_->setAccessibleName(QStringLiteral("Текст программы"));
    warnings_->setObjectName(QStringLiteral("firmwareWarnings"));
    warnings_->setWordWrap(true);
    showAsWarning(warnings_);
    saveProgram_->setObjectName(QStringLiteral("saveFirmwareProgram"));
    buildHex_->setObjectName(QStringLiteral("buildHex"));
    saveHex_->setObjectName(QStringLiteral("saveHex"));
    hexStatus_->setObjectName(QStringLiteral("hexStatus"));
    hexStatus_->setWordWrap(true);
    compilerMessages_->setObjectName(QStringLiteral("compilerMessages"));
    compilerMessages_->setReadOnly(true);
    compilerMessages_->setAccessibleName(QStringLiteral("Сообщения компилятора"));
    compilerMessages_->hide();

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Что писать:"), target_);
    form->addRow(QStringLiteral("Микроконтроллер:"), chip_);
    form->addRow(QStringLiteral("Тактовая частота:"), clock_);
    form->addRow(QStringLiteral("Начало прохода:"), start_);
    form->addRow(closeLastColumn_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveProgram_);
    buttons->addWidget(buildHex_);
    buttons->addWidget(saveHex_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(program_, 3);
    layout->addWidget(warnings_);
    layout->addLayout(buttons);
    layout->addWidget(hexStatus_);
    layout->addWidget(compilerMessages_, 1);
    resize(640, 600);

    for (QComboBox* box : {target_, chip_, clock_, start_}) {
        connect(box, &QComboBox::currentIndexChanged, this, &FirmwareDialog::refresh);
    }
    connect(closeLastColumn_, &QCheckBox::toggled, this, &FirmwareDialog::refresh);
    connect(&drawing_, &Drawing::patternChanged, this, [this] {
        if (isVisible()) refresh();
    });
    connect(&numbers_, &TypedNumbers::edited, this, [this] {
        if (isVisible()) refresh();
    });
    connect(saveProgram_, &QPushButton::clicked, this, [this] { application_.runEventHandler([this] { saveProgram(); }); });
    connect(saveHex_, &QPushButton::clicked, this, [this] { application_.runEventHandler([this] { saveHex(); }); });
    connect(buildHex_, &QPushButton::clicked, this, &FirmwareDialog::startHexBuild);
    refresh();
}

FirmwareDialog::~FirmwareDialog()
{
    // The build's thread only touches its own copies; it is let finish.
    if (build_) build_->wait();
}

PathAsker FirmwareDialog::setPathAsker(PathAsker asker) { return std::exchange(askForPath_, std::move(asker)); }

QString FirmwareDialog::programText() const { return QString::fromStdString(text_); }

void FirmwareDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    refresh(); // changes while hidden were not followed
}

led::FirmwareOptions FirmwareDialog::options() const
{
    led::FirmwareOptions options;
    options.target = led::firmwareTargets()[static_cast<std::size_t>(target_->currentIndex())].target;
    options.chip = &led::chips()[static_cast<std::size_t>(chip_->currentIndex())];
    options.clockHz = led::clocks()[static_cast<std::size_t>(clock_->currentIndex())].hz;
    options.start = led::passStarts()[static_cast<std::size_t>(start_->currentIndex())].start;
    options.lastColumn = closeLastColumn_->isChecked() ? led::LastColumn::Closed : led::LastColumn::LitThroughClosingBlock;
    return options;
}

void FirmwareDialog::refresh()
{
    hex_.reset();
    const led::DecimalSeparator& separator = application_.decimalSeparator();
    QString problem;
    try {
        const led::FirmwareProgram written = led::writeFirmwareProgram(numbers_.speedText(), numbers_.radiusText(),
                                                                      drawing_.pattern(), separator, options());
        text_ = written.text;
        QStringList warnings;
        for (const std::string& warning : led::warningTexts(written.model, led::Language::Russian, separator)) {
            warnings.append(QString::fromStdString(warning));
        }
        warnings_->setText(warnings.join(u'\n'));
    } catch (const led::FirmwareRefusal& refusal) {
        problem = QString::fromStdString(led::refusalText(refusal, led::Language::Russian));
    } catch (const led::Exception& error) {
        problem = QString::fromStdString(led::messageForDisplay(error.message()));
    }
    if (!problem.isEmpty()) {
        text_.clear();
        warnings_->setText(problem);
    }
    program_->setPlainText(QString::fromStdString(text_));
    saveProgram_->setEnabled(!text_.empty());
    buildHex_->setEnabled(!text_.empty() && !build_);
    saveHex_->setEnabled(false);
    if (!build_) hexStatus_->clear();
    compilerMessages_->hide();
}

void FirmwareDialog::startHexBuild()
{
    if (build_ || text_.empty()) return;
    buildHex_->setEnabled(false);
    hexStatus_->setText(QStringLiteral("Сборка .hex…"));
    auto result = std::make_shared<led::HexBuild>();
    buildResult_ = result;
    builtText_ = text_;
    const led::FirmwareOptions chosen = options();
    build_ = QThread::create([result, text = builtText_, chosen] { *result = led::buildHex(text, chosen); });
    connect(build_, &QThread::finished, this, &FirmwareDialog::onHexBuilt);
    build_->start();
}

void FirmwareDialog::onHexBuilt()
{
    const std::shared_ptr<led::HexBuild> result = std::exchange(buildResult_, nullptr);
    build_->deleteLater();
    build_ = nullptr;
    // A build of a program that changed meanwhile is of no use: the program
    // text holds every option the build depends on.
    const bool current = result && !text_.empty() && builtText_ == text_;
    if (current && result->outcome == led::HexBuildOutcome::Built) {
        hex_ = result->hex;
        hexStatus_->setText(QStringLiteral(".hex собран."));
    } else if (result && result->outcome != led::HexBuildOutcome::Built) {
        hexStatus_->setText(QString::fromStdString(led::hexBuildProblem(result->outcome, led::Language::Russian)));
    }
    compilerMessages_->setPlainText(result ? QString::fromStdString(result->messages) : QString());
    compilerMessages_->setVisible(result && !result->messages.empty());
    saveHex_->setEnabled(hex_.has_value());
    buildHex_->setEnabled(!text_.empty());
    emit hexBuildEnded();
}

void FirmwareDialog::saveProgram()
{
    const bool sketch = options().target == led::FirmwareTarget::ArduinoSketch;
    save(QStringLiteral("Сохранить прошивку"),
         QString::fromUtf8(led::firmwareTargets()[static_cast<std::size_t>(target_->currentIndex())].defaultFile),
         sketch ? QStringLiteral("Скетч Arduino (*.ino)") : QStringLiteral("Программа на C (*.c)"), text_);
}

void FirmwareDialog::saveHex()
{
    if (!hex_) return;
    save(QStringLiteral("Сохранить .hex"), QStringLiteral("firmware.hex"), QStringLiteral("Intel HEX (*.hex)"), *hex_);
}

void FirmwareDialog::save(const QString& caption, const QString& suggestedName, const QString& filters,
                          const std::string& bytes)
{
    const QString path =
        askForPath_({.caption = caption, .folder = suggestedName, .nameFilters = filters, .saving = true});
    if (path.isEmpty()) return;
    showSaveNote(led::writeWholeFile(QFile::encodeName(path).toStdString(), bytes), this);
}

} // namespace led::ui
