/*
 * Turns the drawing and the typed speed and radius into a program text and a .hex, which can be
 * saved or handed to a flashing window. A change of input ends in refresh(), which drops the old
 * .hex, makes the text anew and sets which buttons work. For the display program the .hex comes
 * along with the text; for the other targets a thread builds it on request, and onHexBuilt() takes
 * it if the text is still the same. Board, clock, sensor angle and direction live in the shared
 * BuildChoices, which the rows mirror.
 */
#include "ui/commands/FirmwareDialog.h"

#include "core/ErrorText.h"
#include "core/Errors.h"
#include "core/firmware/DisplayProgramModel.h"
#include "core/display/DisplayWarningText.h"
#include "core/firmware/BoardText.h"
#include "core/firmware/BoardWiring.h"
#include "core/firmware/Boards.h"
#include "core/firmware/DisplayProgram.h"
#include "core/firmware/FirmwareProgram.h"
#include "core/sentences/Catalogue.h"
#include "ui/app/LabelCaption.h"
#include "ui/app/LedApplication.h"
#include "ui/app/SaveNote.h"
#include "ui/app/WarningColour.h"
#include "ui/commands/FlashDialog.h"
#include "ui/drawing/BuildChoices.h"
#include "ui/drawing/Drawing.h"
#include "ui/drawing/TypedNumbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFile>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QThread>
#include <QVBoxLayout>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace led::ui {

namespace {

QComboBox* choiceBox(const QString& name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    return box;
}

// Passes the length along, as a view need not end in a null byte.
QString qString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString russianSentence(led::SentenceKey key) { return QString::fromStdString(led::sentence(key, led::Language::Russian)); }

// Works by pointer distance, so board must refer to an entry of led::boards() itself, not to a
// copy. The third entry gives row 2.
std::size_t rowOf(const led::BoardChoice& board) { return static_cast<std::size_t>(&board - led::boards().data()); }

// Why an option is off for the display program, read as its tool tip and by
// a screen reader; empty while it applies.
void explainDisabled(QWidget* widget, bool disabled, const QString& reason)
{
    widget->setEnabled(!disabled);
    widget->setToolTip(disabled ? reason : QString());
    widget->setAccessibleDescription(disabled ? reason : QString());
}

// A label whose mnemonic moves the focus to its control.
QLabel* buddyLabel(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, buddy->parentWidget());
    label->setBuddy(buddy);
    return label;
}

} // namespace

// Fills the rows first, connects the signals next and calls showBuildChoices() last. Filling an
// empty combo box moves its index from -1 to 0; connected earlier, that would write row 0 into the
// shared choices. The rows keep the order of their led tables, because later code uses a row's
// index as the table's index.
FirmwareDialog::FirmwareDialog(const Drawing& drawing, const TypedNumbers& numbers, LedApplication& application,
                               QWidget* parent)
    : QDialog(parent), drawing_(drawing), numbers_(numbers), application_(application),
      choices_(BuildChoices::of(parent)), target_(choiceBox(QStringLiteral("firmwareTarget"), this)),
      board_(choiceBox(QStringLiteral("firmwareBoard"), this)),
      clock_(choiceBox(QStringLiteral("firmwareClock"), this)), start_(choiceBox(QStringLiteral("firmwareStart"), this)),
      closeLastColumn_(new QCheckBox(
          QString::fromStdString(led::lastColumnText(led::LastColumn::Closed, led::Language::Russian)), this)),
      program_(new QPlainTextEdit(this)), wiring_(new QPlainTextEdit(this)), warnings_(new QLabel(this)),
      saveProgram_(new QPushButton(QStringLiteral("Сохранить программу…"), this)),
      buildHex_(new QPushButton(QStringLiteral("Собрать .hex"), this)),
      cancelBuild_(new QPushButton(labelCaption(led::Label::Cancel), this)),
      saveHex_(new QPushButton(QStringLiteral("Сохранить .hex…"), this)),
      flash_(new QPushButton(labelCaption(led::Label::Flash), this)), hexStatus_(new QLabel(this)),
      compilerMessages_(new QPlainTextEdit(this)),
      displayMode_(choiceBox(QStringLiteral("firmwareDisplayMode"), this)), sensorAngle_(new QDoubleSpinBox(this)),
      direction_(choiceBox(QStringLiteral("firmwareDirection"), this)), form_(new QFormLayout),
      askForPath_([this](const PathRequest& request) { return askWithFileDialog(this, request); })
{
    setWindowTitle(labelCaption(led::Label::FirmwareDialog));
    for (const led::FirmwareTargetChoice& row : led::firmwareTargets()) target_->addItem(QString::fromUtf8(row.russian));
    for (const led::BoardChoice& row : led::boards()) board_->addItem(qString(row.russian));
    board_->setAccessibleName(QStringLiteral("Плата"));
    for (const led::ClockChoice& row : led::clocks()) clock_->addItem(QString::fromUtf8(row.russian));
    clock_->setAccessibleName(QStringLiteral("Тактовая частота"));
    for (const led::PassStartChoice& row : led::passStarts()) start_->addItem(QString::fromUtf8(row.russian));
    // Added after the firmware targets, so that its row equals firmwareTargets().size(), which is
    // what displayChosen() tests for.
    target_->addItem(QString::fromUtf8(led::displayTarget().russian));
    for (const led::DisplayModeChoice& row : led::displayModes()) displayMode_->addItem(QString::fromUtf8(row.russian));
    displayMode_->setAccessibleName(QStringLiteral("Режим программы дисплея"));
    sensorAngle_->setObjectName(QStringLiteral("firmwareSensorAngle"));
    showAsSensorAngle(sensorAngle_);
    sensorAngle_->setAccessibleName(QStringLiteral("Угол датчика в градусах"));
    // Clockwise must be row 0 and anticlockwise row 1: the connection below and showBuildChoices()
    // count on it.
    direction_->addItem(labelCaption(led::Label::Clockwise));
    direction_->addItem(labelCaption(led::Label::Anticlockwise));
    direction_->setAccessibleName(QStringLiteral("Направление вращения"));
    closeLastColumn_->setObjectName(QStringLiteral("firmwareCloseLastColumn"));
    program_->setObjectName(QStringLiteral("firmwareProgram"));
    program_->setReadOnly(true);
    program_->setLineWrapMode(QPlainTextEdit::NoWrap);
    program_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    program_->setAccessibleName(QStringLiteral("Текст программы"));
    wiring_->setObjectName(QStringLiteral("firmwareWiring"));
    wiring_->setReadOnly(true);
    // Comes after setReadOnly(), which sets these flags itself. The keyboard flag lets the text be
    // selected without a mouse.
    wiring_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    wiring_->setAccessibleName(QStringLiteral("Подключение"));
    warnings_->setObjectName(QStringLiteral("firmwareWarnings"));
    warnings_->setWordWrap(true);
    showAsWarning(warnings_);
    saveProgram_->setObjectName(QStringLiteral("saveFirmwareProgram"));
    buildHex_->setObjectName(QStringLiteral("buildHex"));
    cancelBuild_->setObjectName(QStringLiteral("cancelHexBuild"));
    cancelBuild_->setEnabled(false);
    saveHex_->setObjectName(QStringLiteral("saveHex"));
    flash_->setObjectName(QStringLiteral("openFlashDialog"));
    flash_->setAccessibleDescription(QStringLiteral("Записать .hex в плату через avrdude"));
    hexStatus_->setObjectName(QStringLiteral("hexStatus"));
    hexStatus_->setWordWrap(true);
    compilerMessages_->setObjectName(QStringLiteral("compilerMessages"));
    compilerMessages_->setReadOnly(true);
    compilerMessages_->setAccessibleName(QStringLiteral("Сообщения компилятора"));
    // onHexBuilt() shows it when a build leaves messages, and refresh() hides it again.
    compilerMessages_->hide();

    form_->addRow(QStringLiteral("Что писать:"), target_);
    form_->addRow(buddyLabel(labelCaptionWithMnemonic(led::Label::DisplayMode), displayMode_), displayMode_);
    form_->addRow(buddyLabel(QStringLiteral("&Угол датчика:"), sensorAngle_), sensorAngle_);
    form_->addRow(buddyLabel(QStringLiteral("&Направление:"), direction_), direction_);
    form_->addRow(buddyLabel(labelCaptionWithMnemonic(led::Label::Board), board_), board_);
    form_->addRow(buddyLabel(labelCaptionWithMnemonic(led::Label::Clock), clock_), clock_);
    form_->addRow(QStringLiteral("Начало прохода:"), start_);
    form_->addRow(closeLastColumn_);
    // The display program's rows follow the target they belong to.
    setTabOrder(target_, displayMode_);
    // Each call moves its second widget to follow its first, so the chain is built from front to
    // back.
    setTabOrder(displayMode_, sensorAngle_);
    setTabOrder(sensorAngle_, direction_);
    setTabOrder(direction_, board_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveProgram_);
    buttons->addWidget(buildHex_);
    buttons->addWidget(cancelBuild_);
    buttons->addWidget(saveHex_);
    buttons->addWidget(flash_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_);
    layout->addWidget(program_, 3);
    layout->addWidget(wiring_, 3);
    layout->addWidget(warnings_);
    layout->addLayout(buttons);
    layout->addWidget(hexStatus_);
    layout->addWidget(compilerMessages_, 1);
    resize(640, 600);

    // These rows belong to the dialog and not to BuildChoices, so they call refresh() directly.
    for (QComboBox* box : {target_, start_, displayMode_}) {
        connect(box, &QComboBox::currentIndexChanged, this, &FirmwareDialog::refresh);
    }
    // The rows of the BuildChoices change them; their change, from here or
    // from the disc view, comes back to the rows.
    connect(board_, &QComboBox::currentIndexChanged, this, &FirmwareDialog::onBoardChosen);
    connect(clock_, &QComboBox::currentIndexChanged, this, &FirmwareDialog::onClockChosen);
    connect(sensorAngle_, &QDoubleSpinBox::valueChanged, &choices_, &BuildChoices::setSensorAngleDegrees);
    connect(direction_, &QComboBox::currentIndexChanged, this, [this](int index) {
        choices_.setRotation(index == 0 ? led::Rotation::Clockwise : led::Rotation::Anticlockwise);
    });
    connect(&choices_, &BuildChoices::changed, this, &FirmwareDialog::showBuildChoices);
    connect(closeLastColumn_, &QCheckBox::toggled, this, &FirmwareDialog::refresh);
    // Remaking the program for a hidden dialog would be wasted work; showEvent() catches up
    // instead.
    connect(&drawing_, &Drawing::patternChanged, this, [this] {
        if (isVisible()) refresh();
    });
    connect(&numbers_, &TypedNumbers::edited, this, [this] {
        if (isVisible()) refresh();
    });
    // A save can throw writeWholeFile's errors, so both saves run through the application's event
    // handler.
    connect(saveProgram_, &QPushButton::clicked, this, [this] { application_.runEventHandler([this] { saveProgram(); }); });
    connect(saveHex_, &QPushButton::clicked, this, [this] { application_.runEventHandler([this] { saveHex(); }); });
    connect(buildHex_, &QPushButton::clicked, this, &FirmwareDialog::startHexBuild);
    connect(cancelBuild_, &QPushButton::clicked, this, &FirmwareDialog::cancelHexBuild);
    connect(flash_, &QPushButton::clicked, this, &FirmwareDialog::openFlashDialog);
    showBuildChoices();
}

FirmwareDialog::~FirmwareDialog()
{
    // The build's thread only touches its own copies; it is ended and let finish.
    if (build_) {
        cancelHexBuild();
        // The flag only asks the build to end; wait() blocks until buildHex() has returned.
        build_->wait();
    }
}

// Hands back the asker it replaces, so that a caller can restore it.
PathAsker FirmwareDialog::setPathAsker(PathAsker asker) { return std::exchange(askForPath_, std::move(asker)); }

QString FirmwareDialog::programText() const { return QString::fromStdString(text_); }

void FirmwareDialog::openOnDisplayProgram()
{
    // If the display row is already chosen, no signal fires; a hidden dialog is still refreshed,
    // by showEvent() when show() runs.
    target_->setCurrentIndex(static_cast<int>(led::firmwareTargets().size()));
    show();
    raise();
    activateWindow();
    // The button is enabled only when refresh() made a .hex; after a refusal the focus stays where
    // it was.
    if (flash_->isEnabled()) flash_->setFocus();
}

void FirmwareDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    refresh(); // changes while hidden were not followed
}

bool FirmwareDialog::displayChosen() const
{
    // If firmwareTargets() held 2 entries, rows 0 and 1 would be those targets and row 2 the
    // display program.
    return static_cast<std::size_t>(target_->currentIndex()) == led::firmwareTargets().size();
}

// To be called only while displayChosen() is false: the display row lies one past the end of
// firmwareTargets(), so its index would read outside the table.
led::FirmwareOptions FirmwareDialog::options() const
{
    led::FirmwareOptions options;
    options.target = led::firmwareTargets()[static_cast<std::size_t>(target_->currentIndex())].target;
    options.chip = &led::chipOf(choices_.board());
    options.clockHz = choices_.clockHz();
    options.start = led::passStarts()[static_cast<std::size_t>(start_->currentIndex())].start;
    options.lastColumn = closeLastColumn_->isChecked() ? led::LastColumn::Closed : led::LastColumn::LitThroughClosingBlock;
    return options;
}

led::DisplayChoices FirmwareDialog::displayChoices() const
{
    led::DisplayChoices choices;
    choices.chip = &led::chipOf(choices_.board());
    choices.clockHz = choices_.clockHz();
    choices.mode = led::displayModes()[static_cast<std::size_t>(displayMode_->currentIndex())].mode;
    choices.sensorAngleDegrees = choices_.sensorAngleDegrees();
    choices.rotation = choices_.rotation();
    return choices;
}

void FirmwareDialog::onBoardChosen(int index)
{
    // A combo box reports -1 when it has no current row, which must not become a table index.
    if (index >= 0) choices_.setBoard(led::boards()[static_cast<std::size_t>(index)]);
}

// The clock row shows a board's own clock too; only a bare chip's is chosen.
void FirmwareDialog::onClockChosen(int index)
{
    // showBuildChoices() moves this row for a board with a fixed clock too; without the test, that
    // clock would be stored as the bare chip's.
    if (index >= 0 && led::isBareChip(choices_.board()))
        choices_.setBareChipClockHz(led::clocks()[static_cast<std::size_t>(index)].hz);
}

// Copies the shared choices into the rows. A row that moves sends its signal and writes the same
// value back to choices_. Should that lead here again, the row already stands at its value, and a
// combo box sends no signal for an unchanged index, so the round ends.
void FirmwareDialog::showBuildChoices()
{
    const led::BoardChoice& board = choices_.board();
    board_->setCurrentIndex(static_cast<int>(rowOf(board)));
    // The row is the entry's distance from the start of the table; a clock not in the table leaves
    // the row as it was.
    if (const led::ClockChoice* clock = led::findClock(choices_.clockHz())) {
        clock_->setCurrentIndex(static_cast<int>(clock - led::clocks().data()));
    }
    // Set again, the box would write its text anew under the user's typing.
    if (sensorAngle_->value() != choices_.sensorAngleDegrees()) sensorAngle_->setValue(choices_.sensorAngleDegrees());
    direction_->setCurrentIndex(choices_.rotation() == led::Rotation::Clockwise ? 0 : 1);
    // The signals of these four rows do not call refresh() themselves, so it is called here for
    // all of them.
    refresh();
}

// Remakes what depends on the inputs. The .hex and the display settings are dropped first, so that
// a failure further on leaves no old ones to save or flash. The branch taken then rewrites text_
// or clears it.
void FirmwareDialog::refresh()
{
    hex_.reset();
    displaySettings_.reset();
    showTheTargetsOptions();
    if (displayChosen()) {
        refreshDisplayProgram();
    } else {
        refreshFirmwareProgram();
    }
    // The display program's source is a table of bytes; the builder needs the wiring instead.
    program_->setPlainText(displayChosen() ? QString() : QString::fromStdString(text_));
    saveProgram_->setEnabled(!text_.empty());
    // One build runs at a time, and the display program needs none, as its .hex is made with its
    // text.
    buildHex_->setEnabled(!text_.empty() && !build_ && !displayChosen());
    saveHex_->setEnabled(hex_.has_value());
    flash_->setEnabled(hex_.has_value());
    // While a build runs its status line stays, unless the display program's .hex takes the line
    // just below.
    if (!build_) hexStatus_->clear();
    if (hex_ && displayChosen()) hexStatus_->setText(russianSentence(led::SentenceKey::HexReadyWithoutBuild));
    compilerMessages_->hide();
}

void FirmwareDialog::showTheTargetsOptions()
{
    const bool display = displayChosen();
    // These rows are hidden for the firmware targets, whereas the pass start and last column rows
    // stay in view for the display program, disabled and with a reason.
    for (QWidget* row : std::initializer_list<QWidget*>{displayMode_, sensorAngle_, direction_}) {
        form_->setRowVisible(row, display);
    }
    program_->setVisible(!display);
    wiring_->setVisible(display);
    if (display) {
        const std::vector<std::string> lines =
            led::boardWiring(choices_.board(), displayChoices().mode, led::Language::Russian);
        QStringList wiring;
        for (const std::string& line : lines) wiring.append(QString::fromStdString(line));
        wiring_->setPlainText(wiring.join(u'\n'));
    }
    const led::BoardChoice& board = choices_.board();
    // This holds for both kinds of target: the clock can be chosen for a bare chip only.
    explainDisabled(clock_, !led::isBareChip(board),
                    QString::fromStdString(led::boardFixedChoiceText(board, led::Language::Russian)));
    // The row is hidden for the other targets, so the angle is explained as off only for the
    // display program's typed-speed mode.
    explainDisabled(sensorAngle_, display && displayChoices().mode == led::DisplayMode::TypedSpeed,
                    russianSentence(led::SentenceKey::OptionOffSensorAngleWithoutSensor));
    explainDisabled(start_, display, russianSentence(led::SentenceKey::OptionOffPassStartForDisplayProgram));
    explainDisabled(closeLastColumn_, display,
                    russianSentence(led::SentenceKey::OptionOffLastColumnForDisplayProgram));
    buildHex_->setToolTip(display ? russianSentence(led::SentenceKey::HexNotBuiltForDisplayProgram) : QString());
    buildHex_->setAccessibleDescription(buildHex_->toolTip());
}

void FirmwareDialog::refreshDisplayProgram()
{
    const led::DecimalSeparator& separator = application_.decimalSeparator();
    QString problem;
    try {
        const led::DisplaySettings settings =
            led::displaySettings(numbers_.speedText(), numbers_.radiusText(), separator, displayChoices());
        // The text carries the default file name here. saveProgram() exports it again from
        // displaySettings_ with the name the user chose.
        text_ = led::displayProgramExport(drawing_.pattern(), settings,
                                          std::string(led::displayTarget().sourceFile));
        hex_ = led::displayHex(drawing_.pattern(), settings);
        displaySettings_ = settings;
        warnings_->setText(displayProgramWarnings(settings));
    } catch (const led::DisplayRefused& refused) {
        // A refusal is put into Russian here, while other errors bring their own message.
        problem = QString::fromStdString(led::displayRefusalText(refused, led::Language::Russian));
    } catch (const led::Exception& error) {
        problem = QString::fromStdString(led::messageForDisplay(error.message()));
    }
    // An exception may come after text_ or hex_ was already set, so a failure clears all three:
    // text, .hex and settings stand or fall together.
    if (!problem.isEmpty()) {
        text_.clear();
        hex_.reset();
        displaySettings_.reset();
        warnings_->setText(problem);
    }
}

// Must keep led::Exception to itself: let out, it would reach the caller's handler, which would
// clear the text and .hex just made.
QString FirmwareDialog::displayProgramWarnings(const led::DisplaySettings& settings) const
{
    const led::DecimalSeparator& separator = application_.decimalSeparator();
    QStringList warnings;
    try {
        const led::DisplayModel model = led::modelDisplayProgram(numbers_.speedText(), numbers_.radiusText(),
                                                                 drawing_.pattern(), separator, settings);
        for (const std::string& warning : led::warningTexts(model, led::Language::Russian, separator)) {
            warnings.append(QString::fromStdString(warning));
        }
    } catch (const led::Exception&) {
        // The measured mode needs no speed: a typed one that makes no timing
        // leaves the program without warnings, not refused.
    }
    return warnings.join(u'\n');
}

// Sets the text and the warnings only; hex_ stays empty after refresh() until onHexBuilt() fills
// it.
void FirmwareDialog::refreshFirmwareProgram()
{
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
        // When writing fails, text_ still holds the previous program, which could otherwise be
        // saved or built under the new options.
        text_.clear();
        warnings_->setText(problem);
    }
}

void FirmwareDialog::startHexBuild()
{
    // A second build would overwrite build_ while the first still runs, and options() needs a
    // firmware target.
    if (build_ || text_.empty() || displayChosen()) return;
    buildHex_->setEnabled(false);
    hexStatus_->setText(QStringLiteral("Сборка .hex…"));
    // Shared with the thread, so that both sides keep them alive. The result needs no lock,
    // because onHexBuilt() reads it after the thread has finished; the cancel flag is atomic,
    // because it can be set while the build runs.
    auto result = std::make_shared<led::HexBuild>();
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    buildResult_ = result;
    buildCancel_ = cancel;
    builtText_ = text_;
    const led::FirmwareOptions chosen = options();
    build_ = QThread::create(
        [result, cancel, text = builtText_, chosen] {
            *result = led::buildHex(text, chosen, cancel.get(), led::Language::Russian);
        });
    // Connected before the start, so that a quick build cannot end unnoticed. The signal comes
    // from the build's thread, and Qt queues it to the dialog's thread, where onHexBuilt() may
    // touch the widgets.
    connect(build_, &QThread::finished, this, &FirmwareDialog::onHexBuilt);
    build_->start();
    cancelBuild_->setEnabled(true);
}

void FirmwareDialog::cancelHexBuild()
{
    // Only a request: build_ stays set until the thread has ended and onHexBuilt() has run, so no
    // new build can start before then.
    if (buildCancel_) *buildCancel_ = true;
    cancelBuild_->setEnabled(false);
}

void FirmwareDialog::onHexBuilt()
{
    const std::shared_ptr<led::HexBuild> result = std::exchange(buildResult_, nullptr);
    buildCancel_.reset();
    cancelBuild_->setEnabled(false);
    // deleteLater() keeps the thread object alive until control is back in the event loop, past
    // the delivery of its own signal.
    build_->deleteLater();
    build_ = nullptr;
    if (displayChosen()) { // the build was of another target's program; the display program's .hex stands
        emit hexBuildEnded();
        return;
    }
    // A build of a program that changed meanwhile is of no use: the program
    // text holds every option the build depends on.
    const bool current = result && !text_.empty() && builtText_ == text_;
    // Because texts are compared, an input changed and put back during the build still gets its
    // .hex, provided the program comes out the same again.
    if (current && result->outcome == led::HexBuildOutcome::Built) {
        hex_ = result->hex;
        hexStatus_->setText(QStringLiteral(".hex собран."));
    } else if (result && result->outcome != led::HexBuildOutcome::Built) {
        // A failure is reported even if the program has changed since the build began.
        hexStatus_->setText(QString::fromStdString(led::hexBuildProblem(result->outcome, led::Language::Russian)));
    }
    // Shown whatever the outcome, so the messages of a successful build are seen too.
    compilerMessages_->setPlainText(result ? QString::fromStdString(result->messages) : QString());
    compilerMessages_->setVisible(result && !result->messages.empty());
    // Sets the buttons here instead of calling refresh(), which would drop the .hex just taken.
    saveHex_->setEnabled(hex_.has_value());
    flash_->setEnabled(hex_.has_value());
    buildHex_->setEnabled(!text_.empty());
    emit hexBuildEnded();
}

void FirmwareDialog::saveProgram()
{
    const QString program = QStringLiteral("Программа на C (*.c)");
    if (displayChosen()) {
        if (!displaySettings_) return;
        // The head comment's build commands name the file as saved.
        save(QStringLiteral("Сохранить прошивку"), QString::fromUtf8(led::displayTarget().sourceFile), program,
             [this](const QString& path) {
                 return led::displayProgramExport(drawing_.pattern(), *displaySettings_,
                                                  QFileInfo(path).fileName().toStdString());
             });
        return;
    }
    const bool sketch = options().target == led::FirmwareTarget::ArduinoSketch;
    // This text does not depend on the file's name, so the path is ignored and text_ is saved as
    // it stands.
    save(QStringLiteral("Сохранить прошивку"),
         QString::fromUtf8(led::firmwareTargets()[static_cast<std::size_t>(target_->currentIndex())].defaultFile),
         sketch ? QStringLiteral("Скетч Arduino (*.ino)") : program, [this](const QString&) { return text_; });
}

void FirmwareDialog::saveHex()
{
    if (!hex_) return;
    const QString suggested =
        displayChosen() ? QString::fromUtf8(led::displayTarget().hexFile) : QStringLiteral("firmware.hex");
    save(QStringLiteral("Сохранить .hex"), suggested, QStringLiteral("Intel HEX (*.hex)"),
         [this](const QString&) { return *hex_; });
}

void FirmwareDialog::openFlashDialog()
{
    if (!hex_) return;
    // The .hex and board are those of the choices now; a change afterwards
    // does not reach a flashing window already open, so each opening is its own.
    auto* dialog = new FlashDialog(*hex_, choices_.board(), this);
    // No pointer to the window is kept, so it deletes itself on closing.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

// bytesFor is called after a path is chosen, because the display program's text contains the file
// name; a cancelled dialog makes and writes nothing.
void FirmwareDialog::save(const QString& caption, const QString& suggestedName, const QString& filters,
                          const std::function<std::string(const QString& path)>& bytesFor)
{
    const QString path =
        askForPath_({.caption = caption, .folder = suggestedName, .nameFilters = filters, .saving = true});
    if (path.isEmpty()) return;
    // encodeName() gives the name in the file system's encoding, which std::filesystem::path takes
    // unchanged on Unix.
    saveWholeFile(QFile::encodeName(path).toStdString(), bytesFor(path), this);
}

} // namespace led::ui
