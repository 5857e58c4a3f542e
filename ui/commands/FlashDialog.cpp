/*
 * Writes one .hex into a board by running avrdude on a worker thread while the dialog's own thread
 * keeps the window. onFlashClicked checks the port, puts hex_ into a temporary folder, builds the
 * request and starts the thread. The worker reaches the window through queued calls to onProgress
 * and through the thread's finished signal, which leads to onFlashFinished; a cancel goes the
 * other way, through a shared atomic flag. A non-null run_ marks a run in progress. Between runs,
 * refillPorts keeps the port list, the no-port notice and the port timer in step with the chosen
 * programmer.
 */
#include "ui/commands/FlashDialog.h"

#include "core/flashing/FlashFailureText.h"
#include "core/flashing/FlashProgressText.h"
#include "core/flashing/ProgrammerOffers.h"
#include "core/flashing/Programmers.h"
#include "core/sentences/Catalogue.h"
#include "host/process/AvrdudeRun.h"
#include "host/serial/SerialPorts.h"
#include "ui/app/LabelCaption.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <functional>
#include <string_view>
#include <utility>

namespace led::ui {

namespace {

// The .hex avrdude reads, in a folder of its own for the run.
constexpr const char* kFlashedHexName = "flash.hex";
// How often the seconds left are redrawn, and how often the ports are looked
// for while none is plugged in.
constexpr std::chrono::milliseconds kCountdownTick{250};
constexpr std::chrono::milliseconds kPortWatchTick{1000};
// The bar's text after the phase: the share done, as the window writes a percentage.
const QString kPercentFormat = QStringLiteral("%p %");

// The port list, read again from what is plugged in whenever it opens; what
// was typed or chosen stays.
class PortBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> beforePopup;

protected:
    void showPopup() override
    {
        // Must come before the base call, which lays the popup out from the items present at that
        // moment.
        if (beforePopup) beforePopup();
        QComboBox::showPopup();
    }
};

// The port the last run was given, kept while the program runs so that the
// next flashing window offers it again.
QString& keptPort()
{
    // One string for the whole process, handed out by reference so that onFlashClicked can assign
    // to it.
    static QString port;
    return port;
}

// The board's chip; a board made up outside the table (a chip avrdude is
// not asked about) names its own.
led::ChipChoice chipFor(const led::BoardChoice& board)
{
    // The first chip with the board's mmcu wins; without a match the board's own english and mmcu
    // values stand in.
    for (const led::ChipChoice& chip : led::chips()) {
        if (chip.mmcu == board.mmcu) return chip;
    }
    return {board.english, board.mmcu, 0};
}

QString fromUtf8(std::string_view text)
{
    // A string_view need not end in a zero byte, so the length is passed along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

FlashDialog::FlashDialog(std::string hex, const led::BoardChoice& board, QWidget* parent)
    : QDialog(parent), hex_(std::move(hex)), chip_(chipFor(board)), programmer_(new QComboBox(this)),
      port_(new PortBox(this)), portLabel_(new QLabel(QStringLiteral("&Порт:"), this)), noPort_(new QLabel(this)),
      flash_(new QPushButton(QStringLiteral("П&рошить"), this)), cancel_(new QPushButton(labelCaption(led::Label::Cancel), this)),
      progress_(new QProgressBar(this)), outcome_(new QLabel(this)),
      showMessages_(new QPushButton(QStringLiteral("&Подробности"), this)), messages_(new QPlainTextEdit(this)),
      countdown_(new QTimer(this)), portWatch_(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Прошить плату"));
    const led::Programmer* own = led::bootloaderOf(board);
    for (const led::ProgrammerOffer& offer : led::programmerOffers(chip_, led::Language::Russian)) {
        // The programmer's name travels as the item's data; chosenProgrammer looks the entry up
        // again by it, so the caption may change freely.
        programmer_->addItem(QString::fromStdString(offer.caption), fromUtf8(offer.programmer->name));
        // The match is by address, so bootloaderOf and programmerOffers must point into the same
        // table. Without a match the first item stays current, as Qt selects it when it is added
        // to an empty box.
        if (offer.programmer == own) programmer_->setCurrentIndex(programmer_->count() - 1);
    }
    programmer_->setObjectName(QStringLiteral("flashProgrammer"));
    programmer_->setAccessibleName(QStringLiteral("Программатор"));
    port_->setObjectName(QStringLiteral("flashPort"));
    port_->setEditable(true);
    port_->setAccessibleName(QStringLiteral("Последовательный порт платы"));
    // The cast holds because the constructor made port_ as a PortBox; the member is declared as a
    // plain QComboBox.
    static_cast<PortBox*>(port_)->beforePopup = [this] { refillPorts(); };
    portLabel_->setObjectName(QStringLiteral("flashPortLabel"));
    portLabel_->setBuddy(port_);
    noPort_->setObjectName(QStringLiteral("flashNoPort"));
    noPort_->setWordWrap(true);
    noPort_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    noPort_->setText(QString::fromStdString(led::noSerialPortText(led::Language::Russian)));
    flash_->setObjectName(QStringLiteral("startFlash"));
    flash_->setDefault(true);
    cancel_->setObjectName(QStringLiteral("cancelFlash"));
    cancel_->setEnabled(false);
    progress_->setObjectName(QStringLiteral("flashProgress"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setFormat(kPercentFormat);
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
    countdown_->setInterval(kCountdownTick);
    portWatch_->setInterval(kPortWatchTick);

    auto* form = new QFormLayout;
    auto* programmerLabel = new QLabel(QStringLiteral("Про&грамматор:"), this);
    programmerLabel->setBuddy(programmer_);
    form->addRow(programmerLabel, programmer_);
    form->addRow(portLabel_, port_);
    form->addRow(QString(), noPort_);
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

    // Connected only after the programmer list is filled, so filling it does not call the handler;
    // the constructor calls it once itself further down.
    connect(programmer_, &QComboBox::currentIndexChanged, this, &FlashDialog::onProgrammerChanged);
    connect(flash_, &QPushButton::clicked, this, &FlashDialog::onFlashClicked);
    connect(cancel_, &QPushButton::clicked, this, &FlashDialog::onCancelClicked);
    connect(showMessages_, &QPushButton::toggled, messages_, &QWidget::setVisible);
    connect(countdown_, &QTimer::timeout, this, &FlashDialog::onCountdownTick);
    connect(portWatch_, &QTimer::timeout, this, &FlashDialog::onPortWatchTick);
    // The port of the last run, while it is still there.
    const QString kept = keptPort();
    // Set before refillPorts, which leaves a non-empty field alone and gives an empty one the
    // first port. A kept port therefore wins over the first in the list, and one that has gone
    // gives way to it.
    if (!kept.isEmpty() && QFileInfo::exists(kept)) port_->setEditText(kept);
    refillPorts();
    onProgrammerChanged();
    // With no programmer to offer no run can start, so onFlashFinished never enables the button
    // again.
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
        // The worker's progress callback holds this dialog, so the thread must have returned
        // before the members go. The wait blocks the interface until runAvrdude notices the flag
        // and returns; calls still queued for the dialog are then dropped by Qt along with it.
        run_->wait();
    }
}

const led::Programmer* FlashDialog::chosenProgrammer() const
{
    return led::findProgrammer(programmer_->currentData().toString().toStdString());
}

// What was typed or chosen stays; an empty field takes the first port.
// With none plugged in, the window says what to do, and looks again every
// second until one is.
void FlashDialog::refillPorts()
{
    // Read first, because clear() empties the edit field together with the list.
    const QString current = port_->currentText();
    port_->clear();
    for (const led::SerialPort& port : led::serialPorts()) port_->addItem(QString::fromStdString(port.path));
    // Also undoes the selection Qt makes when the first item is added. With ports A and B listed,
    // a typed C stays C even though it is not in the list, while an empty field becomes A.
    port_->setEditText(current.isEmpty() && port_->count() > 0 ? port_->itemText(0) : current);
    const led::Programmer* programmer = chosenProgrammer();
    const bool serial = programmer != nullptr && led::needsPort(*programmer);
    // A programmer that needs no port never counts as lacking one, so choosing it hides the notice
    // and stops the timer.
    const bool none = serial && port_->count() == 0;
    noPort_->setVisible(none);
    port_->setAccessibleDescription(none ? noPort_->text() : QString());
    if (none && !portWatch_->isActive()) portWatch_->start();
    if (!none) portWatch_->stop();
}

void FlashDialog::onPortWatchTick()
{
    // A refill clears the list, which must not happen under an open popup.
    if (!run_ && !port_->view()->isVisible()) refillPorts();
}

// Also called at the end of a run, to bring the port row back to the state the chosen programmer
// calls for.
void FlashDialog::onProgrammerChanged()
{
    const led::Programmer* programmer = chosenProgrammer();
    const bool serial = programmer != nullptr && led::needsPort(*programmer);
    port_->setEnabled(serial);
    portLabel_->setEnabled(serial);
    refillPorts();
}

void FlashDialog::onFlashClicked()
{
    const led::Programmer* programmer = chosenProgrammer();
    // One run at a time: the thread, the result, the cancel flag and the folder are single members
    // that a second run would overwrite.
    if (run_ || programmer == nullptr) return;
    // Spaces alone count as no port. A programmer that needs none gets an empty string, whatever
    // the disabled field still shows.
    const std::string port = led::needsPort(*programmer) ? port_->currentText().trimmed().toStdString() : std::string();
    if (led::needsPort(*programmer) && port.empty()) {
        // Looks once more before choosing the message. A port found now may fill the field, but
        // the run still waits for another press.
        refillPorts();
        outcome_->setText(port_->count() == 0
                              ? noPort_->text()
                              : QString::fromStdString(led::sentence(
                                    led::SentenceKey::FlashPortNeeded, led::Language::Russian,
                                    {led::programmerMention(*programmer, chip_.mmcu, led::Language::Russian,
                                                            led::ChoiceNaming::Captions)})));
        port_->setFocus();
        return;
    }
    // A fresh folder for each run; it must live until onFlashFinished, as avrdude reads the file
    // from it. Replacing an older one deletes that one from the disk.
    hexFolder_ = std::make_unique<QTemporaryDir>();
    const QString hexPath = QDir(hexFolder_->path()).filePath(QString::fromLatin1(kFlashedHexName));
    QFile file(hexPath);
    // Opened without text mode, so the bytes reach the disk unchanged. The explicit flush brings a
    // failed buffered write to light here, before avrdude is started on a cut file.
    if (!hexFolder_->isValid() || !file.open(QIODevice::WriteOnly) ||
        file.write(hex_.data(), static_cast<qint64>(hex_.size())) != static_cast<qint64>(hex_.size()) ||
        !file.flush()) {
        outcome_->setText(
            QString::fromStdString(led::sentence(led::SentenceKey::FlashHexNotWritten, led::Language::Russian)));
        return;
    }
    file.close();
    // A run without a port leaves the kept one as it was.
    if (!port.empty()) keptPort() = QString::fromStdString(port);
    runRequest_ = {programmer, std::string(chip_.mmcu), port, QFile::encodeName(hexPath).toStdString()};
    // The worker and the dialog share ownership of the result and the flag. The dialog reads the
    // result only after the thread has finished, so the result needs no lock; the flag is written
    // during the run and is therefore atomic.
    auto result = std::make_shared<led::FlashRun>();
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    runResult_ = result;
    runCancel_ = cancel;
    run_ = QThread::create([this, result, cancel, request = runRequest_] {
        *result = led::runAvrdude(request, cancel.get(), [this](const led::FlashProgress& progress) {
            // The callback runs on the worker thread, where widgets must not be touched. The
            // queued call moves to the dialog's thread and carries its own copy of the progress.
            QMetaObject::invokeMethod(this, [this, progress] { onProgress(progress); }, Qt::QueuedConnection);
        });
    });
    connect(run_, &QThread::finished, this, &FlashDialog::onFlashFinished);
    flash_->setEnabled(false);
    programmer_->setEnabled(false);
    port_->setEnabled(false);
    portWatch_->stop();
    cancel_->setEnabled(true);
    outcome_->setText(QStringLiteral("Прошивка…"));
    messages_->clear();
    // The old progress is dropped and the clock restarted before the first drawing, since
    // showProgress works from both.
    progressShown_ = {};
    runClock_.start();
    showProgress();
    if (led::bootloaderWait(runRequest_)) countdown_->start();
    // Started last, with the request, the connections and the locked controls already in place.
    run_->start();
}

void FlashDialog::onCancelClicked()
{
    // Only asks for the end: the window stays in its running state until the thread finishes and
    // onFlashFinished reports the outcome.
    if (runCancel_) *runCancel_ = true;
    cancel_->setEnabled(false);
}

void FlashDialog::onProgress(const led::FlashProgress& progress)
{
    if (!run_) return;
    progressShown_ = progress;
    // Past Connecting there are no seconds left to redraw; from here the bar changes only when
    // progress arrives.
    if (progress.phase != led::FlashPhase::Connecting) countdown_->stop();
    showProgress();
}

void FlashDialog::onCountdownTick()
{
    if (run_) showProgress();
}

void FlashDialog::showProgress()
{
    // The text depends on the time elapsed as well as on the progress, so a countdown tick can
    // redraw it with no new report from avrdude.
    const QString phase = QString::fromStdString(led::flashPhaseText(
        progressShown_, runRequest_, std::chrono::milliseconds(runClock_.elapsed()), led::Language::Russian));
    // The phase is text of its own: a '%' in it is no place for the share.
    QString escaped = phase;
    escaped.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // While connecting, the phase stands alone. Later the share follows it: at percent 40 on the 0
    // to 100 range the text ends in ": 40 %".
    progress_->setFormat(progressShown_.phase == led::FlashPhase::Connecting ? escaped
                                                                             : escaped + QStringLiteral(": ") + kPercentFormat);
    progress_->setValue(progressShown_.percent);
    progress_->setAccessibleDescription(phase);
}

void FlashDialog::onFlashFinished()
{
    const std::shared_ptr<led::FlashRun> result = std::exchange(runResult_, nullptr);
    runCancel_.reset();
    // The thread is the sender of the signal being handled, so it is deleted later, from the event
    // loop.
    run_->deleteLater();
    run_ = nullptr;
    hexFolder_.reset();
    countdown_->stop();
    // The file went with its folder just above; the rest of the request is still needed for the
    // outcome sentence.
    runRequest_.hexFile.clear();
    outcome_->setText(QString::fromStdString(led::flashOutcomeText(result->failure, runRequest_, chip_.name,
                                                                   result->signature, led::Language::Russian)));
    progress_->setFormat(kPercentFormat);
    progress_->setAccessibleDescription(QString());
    // Success fills the bar to 100; after a failure or a cancel it stays at the last share
    // reported.
    if (result->failure == led::FlashFailure::None) progress_->setValue(progress_->maximum());
    messages_->setPlainText(QString::fromStdString(result->messages));
    cancel_->setEnabled(false);
    flash_->setEnabled(true);
    programmer_->setEnabled(true);
    // Enables the port only if the programmer needs one, and lists the ports again, which restarts
    // the timer stopped for the run if none is plugged in. run_ is already null here, so the
    // timer's ticks take effect.
    onProgrammerChanged();
    // Emitted last, so a listener finds the outcome shown and the window ready for another run.
    emit flashEnded();
}

} // namespace led::ui
