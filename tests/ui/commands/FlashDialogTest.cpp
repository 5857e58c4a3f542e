// The flashing window, opened from the firmware window, against a simulated
// Uno (tests/firmware/SimulatedUno.cpp, its own process behind a
// pseudo-terminal) through the real avrdude: the display program's .hex is
// written and verified; a board without a bootloader, with another chip or
// gone while writing ends the run with its sentence and the window ready for
// another; Отмена ends a run and says what the chip was left with; and a run
// that cannot start says why. The window opens on the board's bootloader,
// says what to do when no port is plugged in, keeps the port of a run for
// the next window, and names each phase of a run on its bar.

#include "ErrorBoxRecorder.h"
#include "LedTestMain.h"

#include "core/firmware/IntelHex.h"
#include "core/firmware/Boards.h"
#include "core/flashing/FlashFailureText.h"
#include "core/flashing/FlashProgressText.h"
#include "core/flashing/Programmers.h"
#include "host/serial/SerialPorts.h"
#include "ui/commands/FirmwareDialog.h"
#include "ui/commands/FlashDialog.h"
#include "ui/drawing/Drawing.h"
#include "ui/drawing/TypedNumbers.h"
#include "ui/window/Unit1.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

using namespace led::ui;

namespace {

// Where a sketch may go on the Uno: below the bootloader.
constexpr qsizetype kApplicationFlash = 0x7E00;
// A bound far above a run: writing and verifying takes a few seconds, giving
// up on a silent board two sync attempts of about 6 s each.
constexpr int kRunBoundMs = 120'000;

// The simulated Uno, ended (and its flash dumped) when the test is done with it.
class SimulatedUno {
public:
    SimulatedUno(const QString& dump, const QStringList& options)
    {
        process_.start(QStringLiteral(LEDCODEGEN_SIMULATED_UNO), QStringList{QStringLiteral("--dump"), dump} + options);
        // "port /dev/pts/N", among simavr's own lines.
        QByteArray text;
        while (process_.waitForReadyRead(kRunBoundMs)) {
            text += process_.readAllStandardOutput();
            const qsizetype at = text.lastIndexOf("port /dev/");
            if (at >= 0 && text.indexOf('\n', at) > at) {
                port_ = QString::fromLocal8Bit(text.mid(at + 5, text.indexOf('\n', at) - at - 5));
                return;
            }
        }
        qFatal("the simulated Uno named no port: %s", text.constData());
    }
    ~SimulatedUno() { stop(); }

    const QString& port() const { return port_; }

    // Ends the board; it writes its flash to the dump file first.
    void stop()
    {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        process_.waitForFinished(kRunBoundMs);
    }

private:
    QProcess process_;
    QString port_;
};

} // namespace

class FlashDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsTheProgrammersOfferedForTheChip_data();
    void listsTheProgrammersOfferedForTheChip();
    void opensOnTheBoardsOwnBootloader_data();
    void opensOnTheBoardsOwnBootloader();
    void saysWhatToDoWhenNoPortIsPluggedIn();
    void keepsThePortOfARunWhileItIsThere();
    void theBarNamesEachPhase();
    void flashesTheDisplayProgramAndVerifiesIt();
    void aFailedRunEndsWithItsSentence_data();
    void aFailedRunEndsWithItsSentence();
    void cancelEndsARun();
    void anUnwritableTemporaryFolderStopsTheRunBeforeAvrdude();
    void aChipAvrdudeIsNotAskedAboutCannotBeFlashed();

private:
    template <typename Widget>
    Widget* control(QWidget* dialog, const QString& name) const
    {
        auto* widget = dialog->findChild<Widget*>(name);
        if (!widget) qFatal("no control %s", qPrintable(name));
        return widget;
    }
    FlashDialog* openFlashDialog();
    // Starts a run through the Arduino bootloader at 115200 baud on port.
    void startFlashing(FlashDialog* dialog, const QString& port);
    QString sentence(led::FlashFailure failure, const QString& port, const QString& signature = {}) const;
    // The ports are listed from this empty folder, as on a machine with no board plugged in.
    QString noPortsFolder() const { return folder_->filePath(QStringLiteral("dev")); }

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<ErrorBoxRecorder> errors_;
    std::unique_ptr<TForm1> form_;
    FirmwareDialog* firmware_ = nullptr;
    QString savedTo_;
};

void FlashDialogTest::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("dev")));
    led::setDeviceFolder(QFile::encodeName(noPortsFolder()).toStdString());
    errors_ = std::make_unique<ErrorBoxRecorder>();
    form_ = std::make_unique<TForm1>();
    auto* numbers = new TypedNumbers(form_->findChild<QLineEdit*>(QStringLiteral("edt1")),
                                     form_->findChild<QLineEdit*>(QStringLiteral("edt2")), form_.get());
    form_->findChild<QLineEdit*>(QStringLiteral("edt1"))->setText(QStringLiteral("1500"));
    form_->findChild<QLineEdit*>(QStringLiteral("edt2"))->setText(QStringLiteral("50"));
    led::LedPattern pattern;
    for (int k : {1, 3, 9}) pattern.setLit(k, true);
    form_->drawing()->apply(pattern, QStringLiteral("test"));
    firmware_ = new FirmwareDialog(*form_->drawing(), *numbers, *qobject_cast<LedApplication*>(qApp), form_.get());
    firmware_->setPathAsker([this](const PathRequest&) { return savedTo_; });
    firmware_->show();
    // The display program for the Uno's ATmega328P at 16 MHz.
    auto* target = control<QComboBox>(firmware_, QStringLiteral("firmwareTarget"));
    target->setCurrentIndex(target->count() - 1);
    control<QComboBox>(firmware_, QStringLiteral("firmwareBoard"))->setCurrentText(QStringLiteral("Arduino Uno"));
}

void FlashDialogTest::cleanup()
{
    led::setDeviceFolder("/dev");
    form_.reset();
    errors_.reset();
    folder_.reset();
}

FlashDialog* FlashDialogTest::openFlashDialog()
{
    auto* open = control<QPushButton>(firmware_, QStringLiteral("openFlashDialog"));
    if (!open->isEnabled()) qFatal("no .hex to flash");
    QTest::mouseClick(open, Qt::LeftButton);
    auto* dialog = firmware_->findChild<FlashDialog*>();
    if (!dialog) qFatal("no flashing window");
    return dialog;
}

void FlashDialogTest::startFlashing(FlashDialog* dialog, const QString& port)
{
    control<QComboBox>(dialog, QStringLiteral("flashProgrammer"))->setCurrentIndex(0);
    auto* portBox = control<QComboBox>(dialog, QStringLiteral("flashPort"));
    QVERIFY(portBox->isEnabled());
    portBox->setEditText(port);
    QTest::mouseClick(control<QPushButton>(dialog, QStringLiteral("startFlash")), Qt::LeftButton);
}

QString FlashDialogTest::sentence(led::FlashFailure failure, const QString& port, const QString& signature) const
{
    const led::FlashRequest request{led::findProgrammer("arduino"), "atmega328p", port.toStdString(), {}};
    return QString::fromStdString(
        led::flashOutcomeText(failure, request, "ATmega328P", signature.toStdString(), led::Language::Russian));
}

// The rows the web page's list shows for the same chips come first, in the
// same words (tests/web/page-flash.test.js).
void FlashDialogTest::listsTheProgrammersOfferedForTheChip_data()
{
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("names");
    const QStringList usb{QStringLiteral("USBasp"), QStringLiteral("USBtinyISP"), QStringLiteral("AVRISP mkII")};
    const QStringList usbNames{QStringLiteral("usbasp"), QStringLiteral("usbtiny"), QStringLiteral("avrispmkii")};
    QTest::newRow("ATmega328P") << QStringLiteral("ATmega328P")
                                << QStringList{QStringLiteral("Загрузчик Arduino (Uno, Nano), 115200 бод"),
                                               QStringLiteral("Загрузчик Arduino (Pro Mini, Nano до 2018 г.), 57600 бод")} +
                                       usb
                                << QStringList{QStringLiteral("arduino"), QStringLiteral("arduino-old")} + usbNames;
    QTest::newRow("ATmega168") << QStringLiteral("ATmega168")
                               << QStringList{QStringLiteral("Загрузчик Arduino (ATmega168), 19200 бод")} + usb
                               << QStringList{QStringLiteral("arduino")} + usbNames;
    QTest::newRow("ATmega8") << QStringLiteral("ATmega8") << usb << usbNames;
}

void FlashDialogTest::listsTheProgrammersOfferedForTheChip()
{
    QFETCH(QString, chip);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, names);
    const led::ChipChoice* choice = led::findChip(chip.toStdString());
    QVERIFY(choice);
    FlashDialog dialog({}, led::bareBoardOf(*choice), form_.get());
    auto* programmer = control<QComboBox>(&dialog, QStringLiteral("flashProgrammer"));
    QStringList shownCaptions;
    QStringList shownNames;
    for (int i = 0; i < programmer->count(); ++i) {
        shownCaptions << programmer->itemText(i);
        shownNames << programmer->itemData(i).toString();
    }
    QCOMPARE(shownCaptions, captions);
    QCOMPARE(shownNames, names);
}

void FlashDialogTest::opensOnTheBoardsOwnBootloader_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("programmer");
    QTest::newRow("Uno") << QStringLiteral("uno") << QStringLiteral("Загрузчик Arduino (Uno, Nano), 115200 бод");
    QTest::newRow("old Nano") << QStringLiteral("nano-old")
                              << QStringLiteral("Загрузчик Arduino (Pro Mini, Nano до 2018 г.), 57600 бод");
    QTest::newRow("3.3 V Pro Mini") << QStringLiteral("pro-mini-3v3")
                                    << QStringLiteral("Загрузчик Arduino (Pro Mini, Nano до 2018 г.), 57600 бод");
    // A bare chip has no bootloader of its own: the first row offered.
    QTest::newRow("bare ATmega328P") << QStringLiteral("atmega328p")
                                     << QStringLiteral("Загрузчик Arduino (Uno, Nano), 115200 бод");
    QTest::newRow("bare ATmega8") << QStringLiteral("atmega8") << QStringLiteral("USBasp");
}

void FlashDialogTest::opensOnTheBoardsOwnBootloader()
{
    QFETCH(QString, board);
    QFETCH(QString, programmer);
    const led::BoardChoice* row = led::findBoard(board.toStdString());
    QVERIFY(row);
    FlashDialog dialog({}, *row, form_.get());
    QCOMPARE(control<QComboBox>(&dialog, QStringLiteral("flashProgrammer"))->currentText(), programmer);
}

// With no serial port the window says what to do instead of showing an
// empty list, also when Прошить is pressed, and starts nothing; once a board
// is plugged in, its port is listed and the sentence goes. A USB programmer
// needs no port, so it does not say it.
void FlashDialogTest::saysWhatToDoWhenNoPortIsPluggedIn()
{
    FlashDialog dialog(":00000001FF\n", led::defaultBoard(), form_.get());
    dialog.show();
    QSignalSpy ended(&dialog, &FlashDialog::flashEnded);
    auto* noPort = control<QLabel>(&dialog, QStringLiteral("flashNoPort"));
    auto* port = control<QComboBox>(&dialog, QStringLiteral("flashPort"));
    const QString toDo = QString::fromStdString(led::noSerialPortText(led::Language::Russian));
    QVERIFY(noPort->isVisible());
    QCOMPARE(noPort->text(), toDo);
    QVERIFY(toDo.contains(QStringLiteral("по USB")) && toDo.contains(QStringLiteral("dialout")));
    QCOMPARE(port->count(), 0);
    QCOMPARE(port->accessibleDescription(), toDo);
    QTest::mouseClick(control<QPushButton>(&dialog, QStringLiteral("startFlash")), Qt::LeftButton);
    QCOMPARE(control<QLabel>(&dialog, QStringLiteral("flashOutcome"))->text(), toDo);
    QVERIFY(!control<QPushButton>(&dialog, QStringLiteral("cancelFlash"))->isEnabled());
    QCOMPARE(ended.count(), 0);

    auto* programmer = control<QComboBox>(&dialog, QStringLiteral("flashProgrammer"));
    programmer->setCurrentIndex(programmer->findData(QStringLiteral("usbasp")));
    QVERIFY(!noPort->isVisible());
    programmer->setCurrentIndex(programmer->findData(QStringLiteral("arduino")));
    QVERIFY(noPort->isVisible());

    QFile plugged(QDir(noPortsFolder()).filePath(QStringLiteral("ttyACM0")));
    QVERIFY(plugged.open(QIODevice::WriteOnly));
    plugged.close();
    QTRY_VERIFY_WITH_TIMEOUT(!noPort->isVisible(), 10'000);
    QCOMPARE(port->currentText(), plugged.fileName());
    QCOMPARE(port->accessibleDescription(), QString());
}

// The port a run was given is offered by the next window while it is still
// there; once it is gone, the window takes what is plugged in.
void FlashDialogTest::keepsThePortOfARunWhileItIsThere()
{
    // A plain file for a port: avrdude refuses it at once, and it is gone
    // only when the test removes it.
    const QString path = folder_->filePath(QStringLiteral("not-a-port"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    {
        FlashDialog dialog(":00000001FF\n", led::defaultBoard(), form_.get());
        QSignalSpy ended(&dialog, &FlashDialog::flashEnded);
        startFlashing(&dialog, path);
        QVERIFY(ended.wait(kRunBoundMs));
    }
    {
        FlashDialog dialog(":00000001FF\n", led::defaultBoard(), form_.get());
        QCOMPARE(control<QComboBox>(&dialog, QStringLiteral("flashPort"))->currentText(), path);
    }
    QVERIFY(QFile::remove(path));
    FlashDialog dialog(":00000001FF\n", led::defaultBoard(), form_.get());
    QCOMPARE(control<QComboBox>(&dialog, QStringLiteral("flashPort"))->currentText(), QString());
}

// The bar names the phase it is in: the bootloader awaited with the seconds
// left of avrdude's tries, then the writing and the reading back with their
// share, in that order, the share never going back.
void FlashDialogTest::theBarNamesEachPhase()
{
    // Most of the flash, NOPs: seconds of writing and of reading back, and
    // nothing the simulated chip cannot run once the bootloader starts it.
    const std::vector<led::HexSegment> segments{{0, std::vector<std::uint8_t>(30'000, 0x00)}};
    SimulatedUno uno(folder_->filePath(QStringLiteral("flash.bin")), {});
    FlashDialog dialog(led::writeIntelHex(segments), led::defaultBoard(), form_.get());
    QSignalSpy ended(&dialog, &FlashDialog::flashEnded);
    auto* bar = control<QProgressBar>(&dialog, QStringLiteral("flashProgress"));
    QStringList shown;
    QList<int> values;
    connect(bar, &QProgressBar::valueChanged, this, [&](int value) {
        shown << bar->text();
        values << value;
    });
    startFlashing(&dialog, uno.port());
    const QRegularExpression waiting(QStringLiteral("^Ожидание загрузчика: ещё (\\d+) с$"));
    const QRegularExpressionMatch countdown = waiting.match(bar->text());
    QVERIFY2(countdown.hasMatch(), qPrintable(bar->text()));
    QVERIFY(countdown.captured(1).toInt() <= 13);
    QVERIFY(ended.wait(kRunBoundMs));
    uno.stop();
    QCOMPARE(control<QLabel>(&dialog, QStringLiteral("flashOutcome"))->text(),
             sentence(led::FlashFailure::None, uno.port()));

    const auto firstWith = [&](const QString& phase) {
        for (int i = 0; i < shown.size(); ++i) {
            if (shown[i].startsWith(phase)) return i;
        }
        return -1;
    };
    const int writing = firstWith(QStringLiteral("Запись: "));
    const int verifying = firstWith(QStringLiteral("Проверка: "));
    QVERIFY2(writing >= 0 && verifying > writing, qPrintable(shown.join(QLatin1Char('|'))));
    QVERIFY2(shown[writing].endsWith(QString::number(values[writing]) + QStringLiteral(" %")), qPrintable(shown[writing]));
    for (int i = verifying; i < shown.size() - 1; ++i) QVERIFY2(shown[i].startsWith(QStringLiteral("Проверка: ")), qPrintable(shown[i]));
    QVERIFY(std::is_sorted(values.begin(), values.end()));
    QCOMPARE(bar->value(), 100);
}

void FlashDialogTest::flashesTheDisplayProgramAndVerifiesIt()
{
    savedTo_ = folder_->filePath(QStringLiteral("spinner.hex"));
    QTest::mouseClick(control<QPushButton>(firmware_, QStringLiteral("saveHex")), Qt::LeftButton);
    QFile saved(savedTo_);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray hex = saved.readAll();

    const QString dump = folder_->filePath(QStringLiteral("flash.bin"));
    SimulatedUno uno(dump, {});
    FlashDialog* dialog = openFlashDialog();
    QSignalSpy ended(dialog, &FlashDialog::flashEnded);
    startFlashing(dialog, uno.port());
    QVERIFY(ended.wait(kRunBoundMs));
    uno.stop();

    auto* messages = control<QPlainTextEdit>(dialog, QStringLiteral("avrdudeMessages"));
    QCOMPARE(control<QLabel>(dialog, QStringLiteral("flashOutcome"))->text(),
             sentence(led::FlashFailure::None, uno.port()));
    QCOMPARE(control<QProgressBar>(dialog, QStringLiteral("flashProgress"))->value(), 100);
    // avrdude's own messages, shown on request.
    QVERIFY(!messages->isVisible());
    control<QPushButton>(dialog, QStringLiteral("showAvrdudeMessages"))->click();
    QVERIFY(messages->isVisible());
    QVERIFY2(messages->toPlainText().contains(QStringLiteral("avrdude")), qPrintable(messages->toPlainText()));

    std::vector<std::uint8_t> expected = led::flashImage(led::readIntelHex(hex.toStdString()));
    QVERIFY(static_cast<qsizetype>(expected.size()) < kApplicationFlash);
    expected.resize(kApplicationFlash, 0xFF);
    QFile flash(dump);
    QVERIFY(flash.open(QIODevice::ReadOnly));
    QCOMPARE(flash.readAll(), QByteArray(reinterpret_cast<const char*>(expected.data()), kApplicationFlash));
    QCOMPARE(errors_->boxes.size(), 0);
}

void FlashDialogTest::aFailedRunEndsWithItsSentence_data()
{
    QTest::addColumn<QStringList>("board");   // the simulated Uno's options
    QTest::addColumn<int>("failure");         // a led::FlashFailure
    QTest::addColumn<QString>("signature");   // the chip found, for its sentence
    QTest::addColumn<QString>("avrdudeSays"); // a part of avrdude's own messages

    QTest::newRow("a board without a bootloader")
        << QStringList{QStringLiteral("--no-bootloader")} << static_cast<int>(led::FlashFailure::NoAnswer) << QString()
        << QStringLiteral("not in sync");
    // An ATmega328 (not P) answers: 0x1e9514.
    QTest::newRow("a board with another chip")
        << QStringList{QStringLiteral("--signature"), QStringLiteral("1e9514")}
        << static_cast<int>(led::FlashFailure::SignatureMismatch) << QStringLiteral("0x1e9514")
        << QStringLiteral("0x1e9514");
    // 300 bytes in: past the sync and the signature, in the middle of the pages.
    QTest::newRow("the board gone while writing")
        << QStringList{QStringLiteral("--gone-after"), QStringLiteral("300")}
        << static_cast<int>(led::FlashFailure::PortUnusable) << QString() << QStringLiteral("Writing | ");
}

void FlashDialogTest::aFailedRunEndsWithItsSentence()
{
    QFETCH(QStringList, board);
    QFETCH(int, failure);
    QFETCH(QString, signature);
    QFETCH(QString, avrdudeSays);
    SimulatedUno uno(folder_->filePath(QStringLiteral("flash.bin")), board);
    FlashDialog* dialog = openFlashDialog();
    QSignalSpy ended(dialog, &FlashDialog::flashEnded);
    startFlashing(dialog, uno.port());
    QVERIFY(ended.wait(kRunBoundMs));

    QCOMPARE(control<QLabel>(dialog, QStringLiteral("flashOutcome"))->text(),
             sentence(static_cast<led::FlashFailure>(failure), uno.port(), signature));
    // A failed run never shows a full bar.
    auto* progress = control<QProgressBar>(dialog, QStringLiteral("flashProgress"));
    QVERIFY2(progress->value() < progress->maximum(), qPrintable(QString::number(progress->value())));
    // Ready for another run, with nothing left to cancel.
    QVERIFY(control<QPushButton>(dialog, QStringLiteral("startFlash"))->isEnabled());
    QVERIFY(!control<QPushButton>(dialog, QStringLiteral("cancelFlash"))->isEnabled());
    QVERIFY(control<QComboBox>(dialog, QStringLiteral("flashProgrammer"))->isEnabled());
    QVERIFY(control<QComboBox>(dialog, QStringLiteral("flashPort"))->isEnabled());
    control<QPushButton>(dialog, QStringLiteral("showAvrdudeMessages"))->click();
    auto* messages = control<QPlainTextEdit>(dialog, QStringLiteral("avrdudeMessages"));
    QVERIFY(messages->isVisible());
    QVERIFY2(messages->toPlainText().contains(avrdudeSays), qPrintable(messages->toPlainText()));
    QCOMPARE(errors_->boxes.size(), 0);
}

void FlashDialogTest::cancelEndsARun()
{
    // A board that never answers keeps avrdude trying until it is stopped.
    SimulatedUno uno(folder_->filePath(QStringLiteral("flash.bin")), {QStringLiteral("--no-bootloader")});
    FlashDialog* dialog = openFlashDialog();
    QSignalSpy ended(dialog, &FlashDialog::flashEnded);
    startFlashing(dialog, uno.port());
    auto* cancel = control<QPushButton>(dialog, QStringLiteral("cancelFlash"));
    QVERIFY(cancel->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(ended.wait(kRunBoundMs));
    // Cancelled while the bootloader was awaited: nothing was written.
    QCOMPARE(control<QLabel>(dialog, QStringLiteral("flashOutcome"))->text(),
             sentence(led::FlashFailure::CancelledUntouched, uno.port()));
    QVERIFY(!cancel->isEnabled());
}

void FlashDialogTest::anUnwritableTemporaryFolderStopsTheRunBeforeAvrdude()
{
    FlashDialog* dialog = openFlashDialog();
    QSignalSpy ended(dialog, &FlashDialog::flashEnded);
    // A regular file as the temporary folder: no folder can be made in it,
    // whoever runs the test (root writes anywhere).
    const QString notAFolder = folder_->filePath(QStringLiteral("not-a-folder"));
    QFile file(notAFolder);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QByteArray savedTemporaryFolder = qgetenv("TMPDIR");
    const bool hadTemporaryFolder = qEnvironmentVariableIsSet("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(notAFolder));
    startFlashing(dialog, folder_->filePath(QStringLiteral("no-port")));
    if (hadTemporaryFolder) qputenv("TMPDIR", savedTemporaryFolder);
    else qunsetenv("TMPDIR");

    QCOMPARE(control<QLabel>(dialog, QStringLiteral("flashOutcome"))->text(),
             QStringLiteral("Не удалось записать .hex для avrdude во временную папку."));
    QCOMPARE(ended.count(), 0);
    QVERIFY(control<QPushButton>(dialog, QStringLiteral("startFlash"))->isEnabled());
    QVERIFY(!control<QPushButton>(dialog, QStringLiteral("cancelFlash"))->isEnabled());
    QVERIFY(control<QPlainTextEdit>(dialog, QStringLiteral("avrdudeMessages"))->toPlainText().isEmpty());
}

void FlashDialogTest::aChipAvrdudeIsNotAskedAboutCannotBeFlashed()
{
    // No chip of the firmware window is such a chip; the window is given one.
    const led::BoardChoice board{"attiny85", "ATtiny85", "ATtiny85", "attiny85", 0, "", 0, 0};
    FlashDialog dialog(":00000001FF\n", board, form_.get());
    QCOMPARE(control<QComboBox>(&dialog, QStringLiteral("flashProgrammer"))->count(), 0);
    QVERIFY(!control<QPushButton>(&dialog, QStringLiteral("startFlash"))->isEnabled());
    QCOMPARE(control<QLabel>(&dialog, QStringLiteral("flashOutcome"))->text(),
             QStringLiteral("avrdude не прошивает ATtiny85."));
}

LED_TEST_MAIN(FlashDialogTest)
#include "FlashDialogTest.moc"
