#include "ui/commands/FlashDialog.h"

#include "core/flashing/FlashFailureText.h"
#include "core/flashing/ProgrammerOffers.h"
#include "core/flashing/Programmers.h"
#include "core/sentences/Catalogue.h"
#include "host/process/AvrdudeRun.h"
#include "host/serial/SerialPorts.h"
#include "ui/app/LabelCaption.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QVBoxLayout>

#include <functional>
#include <string_view>
#include <utility>

namespace led::ui {

namespace {

// The .hex avrdude reads, in a folder of its own for the run.
constexpr const char* kFlashedHexName = "flash.hex";

// The port list, read again from what is plugged in whenever it opens; what
// was typed or chosen stays.
class PortBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> beforePopup;

protected:
    void showPopup() override
    {
        if (beforePopup) beforePopup();
        QComboBox::showPopup();
    }
};

} // namespace

FlashDialog::FlashDialog(std::string hex, const led::BoardChoice& board, QWidget* parent)
    : FlashDialog(std::move(hex), led::chipOf(board), parent)
{
}

FlashDialog::FlashDialog(std::string hex, const led::ChipChoice& chip, QWidget* parent)
    : QDialog(parent), hex_(std::move(hex)), chip_(chip), programmer_(new QComboBox(this)), port_(new PortBox(this)),
      portLabel_(new QLabel(QStringLiteral("&Порт:"), this)),
      flash_(new QPushButton(QStringLiteral("П&рошить"), this)), cancel_(new QPushButton(labelCaption(led::Label::Cancel), this)),
      progress_(new QProgressBar(this)), outcome_(new QLabel(this)),
      showMessages_(new QPushButton(QStringLiteral("&Подробности"), this)), messages_(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Прошить плату"));
    for (const led::ProgrammerOffer& offer : led::programmerOffers(chip_, led::Language::Russian)) {
        const std::string_view name = offer.programmer->name;
        programmer_->addItem(QString::fromStdString(offer.caption),
                             QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
    programmer_->setObjectName(QStringLiteral("flashProgrammer"));
    programmer_->setAccessibleName(QStringLiteral("Программатор"));
    port_->setObjectName(QStringLiteral("flashPort"));
    port_->setEditable(true);
    port_->setAccessibleName(QStringLiteral("Последовательный порт платы"));
    static_cast<PortBox*>(port_)->beforePopup = [this] { refillPorts(); };
    portLabel_->setObjectName(QStringLiteral("flashPortLabel"));
    portLabel_->setBuddy(port_);
    flash_->setObjectName(QStringLiteral("startFlash"));
    flash_->setDefault(true);
    cancel_->setObjectName(QStringLiteral("cancelFlash"));
    cancel_->setEnabled(false);
    progress_->setObjectName(QStringLiteral("flashProgress"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setAccessibleName(QStringLiteral("Ход прошивки"));
    outcome_->setObjectName(QStringLiteral("flashOutcome"));
    outcome_->setWordWrap(true);
    outcome_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    showMessages_->setObjectName(QStringLiteral("showAvrdudeMessages"));
    showMessages_->setCheckable(true);
    messages_->setObjectName(QStringLiteral("avrdudeMessages"));
    messages_->setReadOnly(true);
    messages_->setAccessibleName(QStringLiteral("Сообщения avrdude"));
    messages_->hide();

    auto* form = new QFormLayout;
    auto* programmerLabel = new QLabel(QStringLiteral("Про&грамматор:"), this);
    programmerLabel->setBuddy(programmer_);
    form->addRow(programmerLabel, programmer_);
    form->addRow(portLabel_, port_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(flash_);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    buttons->addWidget(showMessages_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(progress_);
    layout->addWidget(outcome_);
    layout->addLayout(buttons);
    layout->addWidget(messages_, 1);

    connect(programmer_, &QComboBox::currentIndexChanged, this, &FlashDialog::onProgrammerChanged);
    connect(flash_, &QPushButton::clicked, this, &FlashDialog::onFlashClicked);
    connect(cancel_, &QPushButton::clicked, this, &FlashDialog::onCancelClicked);
    connect(showMessages_, &QPushButton::toggled, messages_, &QWidget::setVisible);
    refillPorts();
    onProgrammerChanged();
    if (programmer_->count() == 0) {
        flash_->setEnabled(false);
        outcome_->setText(QString::fromStdString(
            led::sentence(led::SentenceKey::FlashChipUnknownToAvrdude, led::Language::Russian, {chip_.name})));
    }
}

FlashDialog::~FlashDialog()
{
    // The run only touches its own copies; it is ended and let finish.
    if (run_) {
        onCancelClicked();
        run_->wait();
    }
}

void FlashDialog::refillPorts()
{
    const QString current = port_->currentText();
    port_->clear();
    for (const led::SerialPort& port : led::serialPorts()) port_->addItem(QString::fromStdString(port.path));
    port_->setEditText(current.isEmpty() && port_->count() > 0 ? port_->itemText(0) : current);
}

void FlashDialog::onProgrammerChanged()
{
    const led::Programmer* programmer = led::findProgrammer(programmer_->currentData().toString().toStdString());
    const bool serial = programmer != nullptr && led::needsPort(*programmer);
    port_->setEnabled(serial);
    portLabel_->setEnabled(serial);
}

void FlashDialog::onFlashClicked()
{
    const led::Programmer* programmer = led::findProgrammer(programmer_->currentData().toString().toStdString());
    if (run_ || programmer == nullptr) return;
    runPort_ = led::needsPort(*programmer) ? port_->currentText().trimmed().toStdString() : std::string();
    if (led::needsPort(*programmer) && runPort_.empty()) {
        outcome_->setText(QString::fromStdString(
            led::sentence(led::SentenceKey::FlashPortNeeded, led::Language::Russian, {programmer->name})));
        port_->setFocus();
        return;
    }
    hexFolder_ = std::make_unique<QTemporaryDir>();
    const QString hexPath = QDir(hexFolder_->path()).filePath(QString::fromLatin1(kFlashedHexName));
    QFile file(hexPath);
    if (!hexFolder_->isValid() || !file.open(QIODevice::WriteOnly) ||
        file.write(hex_.data(), static_cast<qint64>(hex_.size())) != static_cast<qint64>(hex_.size()) ||
        !file.flush()) {
        outcome_->setText(
            QString::fromStdString(led::sentence(led::SentenceKey::FlashHexNotWritten, led::Language::Russian)));
        return;
    }
    file.close();
    const led::FlashRequest request{programmer, std::string(chip_.mmcu), runPort_,
                                    QFile::encodeName(hexPath).toStdString()};
    auto result = std::make_shared<led::FlashRun>();
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    runResult_ = result;
    runCancel_ = cancel;
    run_ = QThread::create([this, result, cancel, request] {
        *result = led::runAvrdude(request, cancel.get(), [this](const led::FlashProgress& progress) {
            QMetaObject::invokeMethod(
                this, [this, percent = progress.percent] { onProgress(percent); }, Qt::QueuedConnection);
        });
    });
    connect(run_, &QThread::finished, this, &FlashDialog::onFlashFinished);
    flash_->setEnabled(false);
    programmer_->setEnabled(false);
    port_->setEnabled(false);
    cancel_->setEnabled(true);
    progress_->setValue(0);
    outcome_->setText(QStringLiteral("Прошивка…"));
    messages_->clear();
    run_->start();
}

void FlashDialog::onCancelClicked()
{
    if (runCancel_) *runCancel_ = true;
    cancel_->setEnabled(false);
}

void FlashDialog::onProgress(int percent)
{
    if (run_) progress_->setValue(percent);
}

void FlashDialog::onFlashFinished()
{
    const std::shared_ptr<led::FlashRun> result = std::exchange(runResult_, nullptr);
    runCancel_.reset();
    run_->deleteLater();
    run_ = nullptr;
    hexFolder_.reset();
    const led::Programmer* programmer = led::findProgrammer(programmer_->currentData().toString().toStdString());
    const led::FlashRequest request{programmer, std::string(chip_.mmcu), runPort_, {}};
    outcome_->setText(QString::fromStdString(
        led::flashOutcomeText(result->failure, request, chip_.name, result->signature, led::Language::Russian)));
    if (result->failure == led::FlashFailure::None) progress_->setValue(progress_->maximum());
    messages_->setPlainText(QString::fromStdString(result->messages));
    cancel_->setEnabled(false);
    flash_->setEnabled(true);
    programmer_->setEnabled(true);
    onProgrammerChanged();
    emit flashEnded();
}

} // namespace led::ui
