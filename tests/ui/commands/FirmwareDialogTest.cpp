// The firmware window: its options change the program and its warnings, a
// timing the chip cannot wait is refused in Russian, the program and the
// .hex built in the background are saved whole, asked for as every save
// asks, with the note of a save made in place, and a build that hangs is
// cancelled. The display program's .hex is saved at once, without a
// compiler, and its refusals keep both files from being saved.

#include "ErrorBoxRecorder.h"
#include "LedTestMain.h"

#include "core/firmware/BoardText.h"
#include "core/firmware/BoardWiring.h"
#include "core/firmware/Boards.h"
#include "core/firmware/DisplayProgram.h"
#include "core/pattern/PatternText.h"
#include "ui/commands/FirmwareDialog.h"
#include "ui/commands/FlashDialog.h"
#include "ui/drawing/Drawing.h"
#include "ui/drawing/TypedNumbers.h"
#include "ui/window/Unit1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include <unistd.h>

using namespace led::ui;

// Drives the real window, clicking and choosing as a user would, and checks what its widgets show
// and what reaches the disk. Each test starts from the same state, made by init(): the form with
// 1500 rpm, a radius of 50 mm and a three-cell drawing, and a firmware dialog opened on it. No
// file window opens on a save: the dialog's path asker logs the request in requests_ and answers
// savedTo_, so a test sets savedTo_, clicks, then reads the file back from folder_. Expected texts
// are either written out here or computed by calling the core directly with the same settings.
class FirmwareDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before every test and before every row of a test that has a _data() slot,
    // so no row sees the widgets or files of the one before it.
    void init();
    void cleanup();

    void optionsChangeTheProgramAndItsWarnings();
    void refusesATimingTheChipCannotWait();
    void savesTheProgramWhole();
    void asksForThePathAsEverySaveDoes();
    void aSaveThatKeepsHardLinksIsNoted();
    void buildsTheHexInTheBackgroundAndSavesIt();
    void cancelsAHangingBuildAndStaysUsable();
    // Qt Test pairs the slots by name: the one ending in _data fills the table, and the test of
    // the same name then runs once for each of its rows.
    void savesTheDisplayProgramsHexAtOnce_data();
    void savesTheDisplayProgramsHexAtOnce();
    void savesTheDisplayProgramsSource();
    void refusesADisplayProgramTheChipCannotDraw();
    void displayProgramsOptionsAreLabelledAndInOrder();
    void writesTheSameHexAsEveryFrontEnd();
    void offersTheBoardsTheUnoFirstAndChosen();
    void aBoardRunsAtItsOwnClockABareChipAtTheOneChosen_data();
    void aBoardRunsAtItsOwnClockABareChipAtTheOneChosen();
    void showsTheWiringOfTheBoardInPlaceOfTheSource_data();
    void showsTheWiringOfTheBoardInPlaceOfTheSource();

private:
    // Finds a widget of the dialog, at any depth, by its object name. These names tie the tests to
    // the dialog: renaming one there ends the run here. qFatal is used because QVERIFY does a bare
    // return, which a function that returns a pointer cannot have.
    template <typename Widget>
    Widget* control(const QString& name) const
    {
        auto* widget = dialog_->findChild<Widget*>(name);
        if (!widget) qFatal("no control %s", qPrintable(name));
        return widget;
    }
    void setNumbers(const QString& speed, const QString& radius);
    QByteArray fileBytes(const QString& name) const;
    void chooseDisplayProgram(led::DisplayMode mode, double sensorAngle, led::Rotation rotation);
    // The board of that name (a bare chip's is its avr-gcc name, "atmega8").
    void chooseBoard(const char* name);

    // Holds the files a test writes; it is removed with its contents when reset.
    std::unique_ptr<QTemporaryDir> folder_;
    // Made before the form and reset after it, so it is in place for the form's whole life. Tests
    // read its boxes to tell a reported failure from a silent one.
    std::unique_ptr<ErrorBoxRecorder> errors_;
    std::unique_ptr<TForm1> form_;
    // Not owned here: it is given the form as its last argument, as dialog_ is, and cleanup()
    // resets only the form. Neither pointer may be used after that.
    TypedNumbers* numbers_ = nullptr;
    FirmwareDialog* dialog_ = nullptr;
    // The answer to every path request. It is read at the moment of the click, so a test that
    // checks a saved file sets it first.
    QString savedTo_;
    // The path requests since init(), in order. An empty list proves that a click never got as far
    // as asking.
    QList<PathRequest> requests_;
};

void FirmwareDialogTest::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    errors_ = std::make_unique<ErrorBoxRecorder>();
    form_ = std::make_unique<TForm1>();
    // edt1 is the speed and edt2 the radius, the same two fields that setNumbers() writes.
    numbers_ = new TypedNumbers(form_->findChild<QLineEdit*>(QStringLiteral("edt1")),
                                form_->findChild<QLineEdit*>(QStringLiteral("edt2")), form_.get());
    setNumbers("1500", "50");
    led::LedPattern pattern;
    // Seven cells make a column, so cells 1 and 3 are in the first column and cell 9 is row 2 of
    // the second. The drawing is therefore two columns wide, which the expected warnings and
    // angles rely on.
    for (int k : {1, 3, 9}) pattern.setLit(k, true);
    form_->drawing()->apply(pattern, QStringLiteral("test"));
    // The result of the cast is dereferenced, so the test has to run under a LedApplication and
    // not a plain QApplication.
    dialog_ = new FirmwareDialog(*form_->drawing(), *numbers_, *qobject_cast<LedApplication*>(qApp), form_.get());
    requests_.clear();
    // The lambda captures this and not a path, so it returns whatever savedTo_ holds when the
    // dialog asks.
    dialog_->setPathAsker([this](const PathRequest& request) {
        requests_.append(request);
        return savedTo_;
    });
    // show() and not exec(): init() has to return with the dialog open for the test to work on it.
    dialog_->show();
}

void FirmwareDialogTest::cleanup()
{
    // The form goes first, while the recorder and the folder it may still use exist.
    form_.reset();
    errors_.reset();
    folder_.reset();
}

// Types into the form's own fields, and the dialog learns of it through numbers_. The values are
// text so that a test can also type what is not a usable number, such as "-1500" or "fifty".
void FirmwareDialogTest::setNumbers(const QString& speed, const QString& radius)
{
    form_->findChild<QLineEdit*>(QStringLiteral("edt1"))->setText(speed);
    form_->findChild<QLineEdit*>(QStringLiteral("edt2"))->setText(radius);
}

QByteArray FirmwareDialogTest::fileBytes(const QString& name) const
{
    QFile file(folder_->filePath(name));
    // A missing file gives a text that no saved program or .hex equals, so a comparison fails
    // visibly, where an empty array could be taken for an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

// The dialog's rows in the order of the core's tables.
void FirmwareDialogTest::chooseDisplayProgram(led::DisplayMode mode, double sensorAngle, led::Rotation rotation)
{
    // The rows of the target list: 0 is the C program, 1 the Arduino sketch, 2 the display
    // program.
    control<QComboBox>("firmwareTarget")->setCurrentIndex(2);
    control<QComboBox>("firmwareDisplayMode")->setCurrentIndex(mode == led::DisplayMode::Measured ? 0 : 1);
    // Set in the typed-speed mode too, where the angle must have no effect; initialSettings()
    // expects 0 there.
    control<QDoubleSpinBox>("firmwareSensorAngle")->setValue(sensorAngle);
    control<QComboBox>("firmwareDirection")->setCurrentIndex(rotation == led::Rotation::Clockwise ? 0 : 1);
}

void FirmwareDialogTest::chooseBoard(const char* name)
{
    const led::BoardChoice* board = led::findBoard(name);
    if (!board) qFatal("no board %s", name);
    // The row is the distance of the board from the start of the table. This holds only while
    // findBoard() returns a pointer into boards() itself and the list has the table's order, which
    // offersTheBoardsTheUnoFirstAndChosen checks.
    control<QComboBox>("firmwareBoard")->setCurrentIndex(static_cast<int>(board - led::boards().data()));
}

namespace {

// The drawing of init(): cells 1, 3 and 9, at 1500 rpm and a radius of 50 mm.
led::LedPattern initialDrawing()
{
    led::LedPattern pattern;
    for (int k : {1, 3, 9}) pattern.setLit(k, true);
    return pattern;
}

// Builds for the core the settings the dialog should have arrived at from the same choices. The
// chip and the clock keep the defaults of DisplaySettings, so a test that chooses another board
// has to set both.
led::DisplaySettings initialSettings(led::DisplayMode mode, double sensorAngle, led::Rotation rotation)
{
    led::DisplaySettings settings;
    settings.mode = mode;
    settings.typedRpm = 1500; // both modes refuse a speed they cannot show
    settings.radiusMm = 50;
    // With a typed speed the angle counts for nothing, so a dialog that passed on its 30° would
    // give a .hex different from the expected one.
    settings.sensorAngleDegrees = mode == led::DisplayMode::Measured ? sensorAngle : 0;
    settings.rotation = rotation;
    return settings;
}

} // namespace

void FirmwareDialogTest::optionsChangeTheProgramAndItsWarnings()
{
    QString text = dialog_->programText();
    QVERIFY2(text.startsWith(QStringLiteral("// Rotating seven-LED display: firmware written by ledcodegen.\n")),
             qPrintable(text));
    // The delay between columns for 1500 rpm and 50 mm, in whole microseconds. The same 407 comes
    // back with a minus sign when the speed is negative.
    QVERIFY(text.contains(QStringLiteral("\n        _delay_us(407);\n")));
    QCOMPARE(control<QPlainTextEdit>("firmwareProgram")->toPlainText(), text);
    QVERIFY(control<QLabel>("firmwareWarnings")->text().startsWith(QStringLiteral("Последний столбец, 2-й")));

    // Closing the last column after its own delay removes the reason for the warning about column
    // 2. It was the only one, so the label has to be empty.
    control<QCheckBox>("firmwareCloseLastColumn")->setChecked(true);
    QVERIFY(dialog_->programText().contains(QStringLiteral("// The last column is closed after its own delay.")));
    QCOMPARE(control<QLabel>("firmwareWarnings")->text(), QString());

    // Row 1 is the sketch, hence loop() in place of main(). The second way of starting puts in a
    // wait on the sensor pin: the loop spins for as long as PD2 reads high.
    control<QComboBox>("firmwareTarget")->setCurrentIndex(1);
    chooseBoard("atmega328p");
    control<QComboBox>("firmwareStart")->setCurrentIndex(1);
    text = dialog_->programText();
    QVERIFY(text.contains(QStringLiteral("\nvoid loop()\n")));
    QVERIFY(text.contains(QStringLiteral("// Chip: ATmega328P at 16 MHz (F_CPU 16000000).")));
    QVERIFY(text.contains(QStringLiteral("\n    while (PIND & _BV(PD2)) {\n")));

    // The dialog follows the drawing while open.
    led::LedPattern seven;
    // Cell 7 is row 7 of the first column, which is wired to PD6. Nothing is called on the dialog
    // after apply(), so the new line shows that it heard of the change by itself.
    seven.setLit(7, true);
    form_->drawing()->apply(seven, QStringLiteral("test"));
    QVERIFY(dialog_->programText().contains(QStringLiteral("PORTD |= _BV(PD6); // cell 7")));
}

void FirmwareDialogTest::refusesATimingTheChipCannotWait()
{
    // A negative speed gives a negative delay. The program is then empty and both buttons are off,
    // so neither a source nor a .hex can come of it.
    setNumbers("-1500", "50");
    QCOMPARE(dialog_->programText(), QString());
    QCOMPARE(control<QLabel>("firmwareWarnings")->text(),
             QStringLiteral("Задержка столбца отрицательна (-407 мкс): микроконтроллер не может ждать отрицательное "
                            "время."));
    QVERIFY(!control<QPushButton>("saveFirmwareProgram")->isEnabled());
    QVERIFY(!control<QPushButton>("buildHex")->isEnabled());
    // The ATmega8 at 20 MHz.
    setNumbers("1500", "50");
    chooseBoard("atmega8");
    // Row 1 of the clock list is 20 MHz. The limit is the chip's own:
    // savesTheDisplayProgramsHexAtOnce takes the same row for an ATmega328P.
    control<QComboBox>("firmwareClock")->setCurrentIndex(1);
    QCOMPARE(control<QLabel>("firmwareWarnings")->text(),
             QStringLiteral("ATmega8 работает на частоте не выше 16 МГц, а не 20 МГц."));
}

void FirmwareDialogTest::savesTheProgramWhole()
{
    savedTo_ = folder_->filePath(QStringLiteral("main.c"));
    QTest::mouseClick(control<QPushButton>("saveFirmwareProgram"), Qt::LeftButton);
    QCOMPARE(QString::fromUtf8(fileBytes("main.c")), dialog_->programText());
    // A folder in the file's place fails for root too, with the box and nothing lost.
    QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("taken.c")));
    savedTo_ = folder_->filePath(QStringLiteral("taken.c"));
    QTest::mouseClick(control<QPushButton>("saveFirmwareProgram"), Qt::LeftButton);
    // Exactly one box: the first save must have been silent and the second reported once.
    QCOMPARE(errors_->boxes.size(), 1);
    QVERIFY(QFileInfo(savedTo_).isDir());
}

// The suggested name and the filter whose suffix a name typed without one
// takes (askWithFileDialog), for each target.
void FirmwareDialogTest::asksForThePathAsEverySaveDoes()
{
    // Only what is asked is checked here, not whether a file came of it.
    QTest::mouseClick(control<QPushButton>("saveFirmwareProgram"), Qt::LeftButton);
    control<QComboBox>("firmwareTarget")->setCurrentIndex(1);
    QTest::mouseClick(control<QPushButton>("saveFirmwareProgram"), Qt::LeftButton);
    QCOMPARE(requests_.size(), 2);
    QCOMPARE(requests_[0].caption, QStringLiteral("Сохранить прошивку"));
    // The folder field carries the suggested file name, and it changes with the target: main.c for
    // C, ledcodegen.ino for the sketch.
    QCOMPARE(requests_[0].folder, QStringLiteral("main.c"));
    QCOMPARE(requests_[0].nameFilters, QStringLiteral("Программа на C (*.c)"));
    QVERIFY(requests_[0].saving);
    QCOMPARE(requests_[1].folder, QStringLiteral("ledcodegen.ino"));
    QCOMPARE(requests_[1].nameFilters, QStringLiteral("Скетч Arduino (*.ino)"));
    QVERIFY(requests_[1].saving);
}

// A program with a second name is written in place, so that both names keep
// it; the dialog says it was not replaced whole, as the window's saves do.
void FirmwareDialogTest::aSaveThatKeepsHardLinksIsNoted()
{
    savedTo_ = folder_->filePath(QStringLiteral("main.c"));
    const QString second = folder_->filePath(QStringLiteral("second-name.c"));
    QFile old(savedTo_);
    // Old contents are written first, so that a second name left behind on the old file would be
    // seen.
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();
    // link() gives the same file a second name and returns 0 on success. The temporary folder has
    // to be on a file system that has hard links.
    QCOMPARE(::link(QFile::encodeName(savedTo_).constData(), QFile::encodeName(second).constData()), 0);
    QTest::mouseClick(control<QPushButton>("saveFirmwareProgram"), Qt::LeftButton);
    QCOMPARE(errors_->boxes.size(), 0);
    // Read through the second name on purpose. A save that wrote a new file and renamed it over
    // main.c would leave "old" under second-name.c; finding the new program there proves the file
    // was written in place.
    QCOMPARE(QString::fromUtf8(fileBytes("second-name.c")), dialog_->programText());
    // The note is a box of its own, a child of the dialog, and not an error: the recorder has to
    // stay empty.
    auto* note = dialog_->findChild<QMessageBox*>(QStringLiteral("saveNote"));
    QVERIFY(note);
    // One language in the box: the catalogue's Russian sentence whole.
    QCOMPARE(note->text(), QStringLiteral("Файл %1 записан на месте, не целиком заново: у него несколько имён "
                                          "(жёстких ссылок: 2), и все они по-прежнему ведут к нему.")
                               .arg(savedTo_));
}

void FirmwareDialogTest::buildsTheHexInTheBackgroundAndSavesIt()
{
    // This test needs the real compiler, so it is skipped where there is none.
    if (QStandardPaths::findExecutable(QStringLiteral("avr-gcc")).isEmpty()) QSKIP("avr-gcc is not installed");
    QVERIFY(!control<QPushButton>("saveHex")->isEnabled());
    // The spy is connected before the click, so the signal cannot come before anyone listens.
    QSignalSpy ended(dialog_, &FirmwareDialog::hexBuildEnded);
    QTest::mouseClick(control<QPushButton>("buildHex"), Qt::LeftButton);
    // The window stays responsive: the click returns before the build ends.
    QVERIFY(!control<QPushButton>("buildHex")->isEnabled());
    // wait() runs the event loop, which the background build needs to report its end, and returns
    // as soon as the signal comes. The two minutes are only the limit for a slow machine.
    QVERIFY2(ended.wait(120000), "the .hex build did not end within two minutes");
    QVERIFY2(control<QPushButton>("saveHex")->isEnabled(), qPrintable(control<QLabel>("hexStatus")->text()));
    savedTo_ = folder_->filePath(QStringLiteral("main.hex"));
    QTest::mouseClick(control<QPushButton>("saveHex"), Qt::LeftButton);
    const QByteArray hex = fileBytes("main.hex");
    // avr-objcopy ends Intel HEX lines with CR LF.
    QVERIFY2(hex.startsWith(":") && hex.endsWith(":00000001FF\r\n"), hex.left(100).constData());
    // A changed option makes the .hex stale.
    chooseBoard("atmega168");
    QVERIFY(!control<QPushButton>("saveHex")->isEnabled());
}

void FirmwareDialogTest::cancelsAHangingBuildAndStaysUsable()
{
    // An avr-gcc that never ends, found first on PATH.
    QFile compiler(folder_->filePath(QStringLiteral("avr-gcc")));
    QVERIFY(compiler.open(QIODevice::WriteOnly));
    // With exec the shell's process becomes the sleep itself. Without it, killing the script could
    // leave the sleep running as an orphan.
    compiler.write("#!/bin/sh\nexec sleep 1000\n");
    compiler.close();
    // Without the execute permission the search along PATH would pass over this file and might
    // find a real avr-gcc.
    QVERIFY(compiler.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    // The folder is put before the old PATH and does not replace it, because the script still has
    // to find sleep.
    qputenv("PATH", folder_->path().toLocal8Bit() + ':' + path);

    auto* cancel = control<QPushButton>("cancelHexBuild");
    QVERIFY(!cancel->isEnabled());
    QSignalSpy ended(dialog_, &FirmwareDialog::hexBuildEnded);
    QTest::mouseClick(control<QPushButton>("buildHex"), Qt::LeftButton);
    QVERIFY(cancel->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    // The result is kept and PATH put back before it is checked: a failed QVERIFY2 returns at once
    // and would leave the false compiler on PATH for the tests that follow.
    const bool endedInTime = ended.wait(60000);
    qputenv("PATH", path);
    QVERIFY2(endedInTime, "the cancelled build did not end");
    // A cancelled build ends like any other, with hexBuildEnded, but leaves no .hex to save. The
    // buttons return to their state before the click, so another build can be started.
    QCOMPARE(control<QLabel>("hexStatus")->text(), QStringLiteral("Сборка .hex отменена."));
    QVERIFY(!cancel->isEnabled());
    QVERIFY(!control<QPushButton>("saveHex")->isEnabled());
    QVERIFY(control<QPushButton>("buildHex")->isEnabled());
}

void FirmwareDialogTest::savesTheDisplayProgramsHexAtOnce_data()
{
    // The values of each row are matched to these columns by position, so a new column needs a
    // value at the same place in every row.
    QTest::addColumn<led::DisplayMode>("mode");
    QTest::addColumn<double>("sensorAngle");
    QTest::addColumn<led::Rotation>("rotation");
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("clock"); // a row of the clock list for a bare chip; -1: the board's own
    QTest::newRow("measured") << led::DisplayMode::Measured << 0.0 << led::Rotation::Clockwise << "atmega8" << 0;
    // Clock row 1 is 20 MHz. Together with the angle and the turning direction it moves three
    // settings away from the first row at once.
    QTest::newRow("measured, angle, anticlockwise")
        << led::DisplayMode::Measured << 47.5 << led::Rotation::Anticlockwise << "atmega328p" << 1;
    // The angle is kept but the typed speed has no sensor to count it from.
    QTest::newRow("typed, anticlockwise") << led::DisplayMode::TypedSpeed << 30.0 << led::Rotation::Anticlockwise
                                          << "atmega168" << 3;
    QTest::newRow("measured, the Uno") << led::DisplayMode::Measured << 90.0 << led::Rotation::Clockwise << "uno" << -1;
    QTest::newRow("typed, the Pro Mini at 8 MHz")
        << led::DisplayMode::TypedSpeed << 0.0 << led::Rotation::Clockwise << "pro-mini-3v3" << -1;
}

void FirmwareDialogTest::savesTheDisplayProgramsHexAtOnce()
{
    QFETCH(led::DisplayMode, mode);
    QFETCH(double, sensorAngle);
    QFETCH(led::Rotation, rotation);
    QFETCH(QString, board);
    QFETCH(int, clock);
    // The expected settings come from the core's tables and not from the dialog, so a wrong chip
    // or clock in the dialog shows up as different bytes.
    const led::BoardChoice* chosen = led::findBoard(board.toStdString());
    QVERIFY(chosen);
    led::DisplaySettings settings = initialSettings(mode, sensorAngle, rotation);
    settings.chip = &led::chipOf(*chosen);
    // A board brings its own clock; a bare chip takes the row chosen below, looked up here in the
    // same table.
    settings.clockHz = clock < 0 ? chosen->clockHz : led::clocks()[static_cast<std::size_t>(clock)].hz;

    // No compiler anywhere on PATH.
    const QByteArray path = qgetenv("PATH");
    // PATH is pointed at an empty folder and not cleared, so that no default search path takes its
    // place. A save that needed avr-gcc or avr-objcopy would fail here.
    const QString empty = folder_->filePath(QStringLiteral("empty"));
    QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("empty")));
    qputenv("PATH", QFile::encodeName(empty));
    QSignalSpy built(dialog_, &FirmwareDialog::hexBuildEnded);
    chooseDisplayProgram(mode, sensorAngle, rotation);
    chooseBoard(qPrintable(board));
    // Chosen after the board, because the clock list can be changed only while a bare chip is
    // chosen.
    if (clock >= 0) control<QComboBox>("firmwareClock")->setCurrentIndex(clock);
    // There is nothing to build: saving is on as soon as the options are set, with no click on
    // buildHex before it.
    QVERIFY(!control<QPushButton>("buildHex")->isEnabled());
    QVERIFY2(control<QPushButton>("saveHex")->isEnabled(), qPrintable(control<QLabel>("firmwareWarnings")->text()));
    savedTo_ = folder_->filePath(QStringLiteral("spinner.hex"));
    QTest::mouseClick(control<QPushButton>("saveHex"), Qt::LeftButton);
    qputenv("PATH", path);

    QCOMPARE(errors_->boxes.size(), 0);
    QCOMPARE(fileBytes("spinner.hex"), QByteArray::fromStdString(led::displayHex(initialDrawing(), settings)));
    // hexBuildEnded never came, so the .hex was not made by a background build that happened to be
    // quick.
    QCOMPARE(built.size(), 0);
    QCOMPARE(requests_.size(), 1);
    QCOMPARE(requests_[0].caption, QStringLiteral("Сохранить .hex"));
    QCOMPARE(requests_[0].folder, QStringLiteral("display.hex"));
    QCOMPARE(requests_[0].nameFilters, QStringLiteral("Intel HEX (*.hex)"));
    QVERIFY(requests_[0].saving);
}

// The program shown is the export, and the saved one names its own file in
// the build commands of its head comment.
void FirmwareDialogTest::savesTheDisplayProgramsSource()
{
    chooseDisplayProgram(led::DisplayMode::Measured, 90, led::Rotation::Anticlockwise);
    const led::DisplaySettings settings =
        initialSettings(led::DisplayMode::Measured, 90, led::Rotation::Anticlockwise);
    // Before a save the text names display.c, the name suggested. The board is still the Uno, so
    // the defaults of the settings have to stand for its chip and clock.
    QCOMPARE(dialog_->programText(),
             QString::fromStdString(led::displayProgramExport(initialDrawing(), settings, "display.c")));
    // The window shows the wiring in its place (showsTheWiringOfTheBoardInPlaceOfTheSource).
    QVERIFY(!control<QPlainTextEdit>("firmwareProgram")->isVisibleTo(dialog_));
    savedTo_ = folder_->filePath(QStringLiteral("spinner.c"));
    QTest::mouseClick(control<QPushButton>("saveFirmwareProgram"), Qt::LeftButton);
    // The saved file is not the text shown: it is written anew for the name chosen, so spinner.c
    // takes the place of display.c.
    QCOMPARE(fileBytes("spinner.c"),
             QByteArray::fromStdString(led::displayProgramExport(initialDrawing(), settings, "spinner.c")));
    QCOMPARE(requests_.size(), 1);
    QCOMPARE(requests_[0].folder, QStringLiteral("display.c"));
    QCOMPARE(requests_[0].nameFilters, QStringLiteral("Программа на C (*.c)"));
    // Back to the C program: the line-for-line program as before.
    control<QComboBox>("firmwareTarget")->setCurrentIndex(0);
    QVERIFY(dialog_->programText().startsWith(
        QStringLiteral("// Rotating seven-LED display: firmware written by ledcodegen.\n")));
    QCOMPARE(control<QPlainTextEdit>("firmwareProgram")->toPlainText(), dialog_->programText());
    QVERIFY(!control<QPushButton>("saveHex")->isEnabled());
    QVERIFY(control<QPushButton>("buildHex")->isEnabled());
}

void FirmwareDialogTest::refusesADisplayProgramTheChipCannotDraw()
{
    // One row is one set of choices. The text has to appear somewhere in the warnings; refused
    // then decides whether both save buttons are off and the program empty.
    struct Case {
        const char* name;
        led::DisplayMode mode;
        double sensorAngle;
        QString speed;
        QString radius;
        QString shown; // refused when the .hex cannot be saved
        bool refused;
    };
    // At 1500 rpm a turn takes 40 ms, so two columns of 407 µs cover 7.3°: starting at 355° they
    // end at 362.3°, past the full turn. A radius of 1 mm in place of 50 makes the same drawing
    // about fifty times wider, 366.9°. Speeds of 100 and 9000 fall on either side of 240 to 7200
    // rpm. 1000 rpm is 16.67 turns a second, below 20 but still within the range, so it is only
    // warned of.
    const Case cases[] = {
        {"past a full turn", led::DisplayMode::Measured, 355, "1500", "50",
         "Угол датчика 355,0° и ширина рисунка 7,3° вместе больше 360°: рисунок зайдёт на следующий оборот.", true},
        {"wider than a turn", led::DisplayMode::Measured, 0, "1500", "1",
         "Рисунок из 2 столбцов занимает 366,9°, больше оборота (360°): увеличьте радиус или сузьте рисунок.", true},
        {"typed speed too slow", led::DisplayMode::TypedSpeed, 0, "100", "50",
         "Скорость 100,0 об/мин должна быть в пределах 240 ... 7200 об/мин.", true},
        {"radius not a number", led::DisplayMode::Measured, 0, "1500", "fifty", "'fifty' is not a valid floating point value",
         true},
        // Warned of, and saved all the same.
        {"flicker", led::DisplayMode::TypedSpeed, 0, "1000", "50",
         "Оборотов в секунду всего 16.67, меньше 20: изображение мерцает.", false},
        {"faster turns kept dark", led::DisplayMode::Measured, 0, "3000", "400",
         "программа дисплея показывает обороты не быстрее 3822 об/мин", false},
        // The measured mode refuses a typed speed it cannot show, as the
        // typed-speed mode does.
        {"a measured speed it cannot show", led::DisplayMode::Measured, 0, "9000", "50",
         "Скорость 9000,0 об/мин должна быть в пределах 240 ... 7200 об/мин.", true},
    };
    // One path serves both buttons, so a file here would betray either of them.
    savedTo_ = folder_->filePath(QStringLiteral("refused.hex"));
    for (const Case& c : cases) {
        setNumbers(c.speed, c.radius);
        chooseDisplayProgram(c.mode, c.sensorAngle, led::Rotation::Clockwise);
        QVERIFY2(control<QLabel>("firmwareWarnings")->text().contains(c.shown),
                 qPrintable(QString::fromUtf8(c.name) + QStringLiteral(": ") + control<QLabel>("firmwareWarnings")->text()));
        QCOMPARE(control<QPushButton>("saveHex")->isEnabled(), !c.refused);
        QCOMPARE(control<QPushButton>("saveFirmwareProgram")->isEnabled(), !c.refused);
        QCOMPARE(dialog_->programText().isEmpty(), c.refused);
        // The cases that are only warned of are not clicked, so requests_ has to stay empty
        // through the whole loop and not just for one row.
        if (!c.refused) continue;
        // A disabled button ignores the click. Clicking it all the same checks the outcome, no
        // question and no file, and not only the look of the button.
        QTest::mouseClick(control<QPushButton>("saveHex"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>("saveFirmwareProgram"), Qt::LeftButton);
        QVERIFY2(requests_.isEmpty(), c.name);
        QVERIFY2(!QFileInfo::exists(savedTo_), c.name);
    }
}

// Each of the display program's rows has a label whose mnemonic reaches it,
// a name for a screen reader, and its place after the target; they show
// only for it, and what does not apply to it says why it is off.
void FirmwareDialogTest::displayProgramsOptionsAreLabelledAndInOrder()
{
    const QStringList displayRows = {"firmwareDisplayMode", "firmwareSensorAngle", "firmwareDirection"};
    // isVisibleTo() asks whether the widget would show if the dialog did, so the answer does not
    // depend on the state of the window on the screen.
    for (const QString& name : displayRows) QVERIFY2(!control<QWidget>(name)->isVisibleTo(dialog_), qPrintable(name));
    QVERIFY(control<QWidget>("firmwareStart")->isEnabled());
    QCOMPARE(control<QWidget>("firmwareCloseLastColumn")->toolTip(), QString());

    chooseDisplayProgram(led::DisplayMode::Measured, 0, led::Rotation::Clockwise);
    for (const QString& name : displayRows) {
        auto* widget = control<QWidget>(name);
        QVERIFY2(widget->isVisibleTo(dialog_), qPrintable(name));
        QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(name));
        // A mnemonic in a label moves the focus to the label's buddy, so the label is looked up by
        // its buddy; one that merely stands beside the field would not do. The & marks the letter.
        QLabel* label = nullptr;
        for (QLabel* candidate : dialog_->findChildren<QLabel*>()) {
            if (candidate->buddy() == widget) label = candidate;
        }
        QVERIFY2(label && label->text().contains(u'&'), qPrintable(name));
    }
    // These three do not apply to the display program. Each has to give its reason both as a
    // tooltip and as the accessible description, as a screen reader may not read out the tooltip.
    for (const char* name : {"firmwareStart", "firmwareCloseLastColumn", "buildHex"}) {
        auto* widget = control<QWidget>(name);
        QVERIFY2(!widget->isEnabled(), name);
        QVERIFY2(!widget->toolTip().isEmpty(), name);
        QCOMPARE(widget->accessibleDescription(), widget->toolTip());
    }
    QVERIFY(control<QWidget>("firmwareSensorAngle")->isEnabled());
    // With a typed speed there is no sensor to measure the angle from, so its field is off with
    // the reason given.
    control<QComboBox>("firmwareDisplayMode")->setCurrentIndex(1);
    QVERIFY(!control<QWidget>("firmwareSensorAngle")->isEnabled());
    QVERIFY(!control<QWidget>("firmwareSensorAngle")->accessibleDescription().isEmpty());

    // The new rows come after the target; the others keep their order. A
    // bare chip's clock is chosen; the wiring stands where the program was.
    control<QComboBox>("firmwareDisplayMode")->setCurrentIndex(0);
    chooseBoard("atmega328p");
    const QStringList expected = {"firmwareTarget",  "firmwareDisplayMode", "firmwareSensorAngle",
                                  "firmwareDirection", "firmwareBoard",     "firmwareClock",
                                  "firmwareWiring", "saveFirmwareProgram", "saveHex"};
    QStringList order;
    QWidget* widget = control<QWidget>("firmwareTarget");
    // The focus chain is a ring of all the window's widgets, those that are off or out of reach of
    // Tab included. The walk starts at the target, notes the expected names that Tab can stop at,
    // and ends on coming round again. Widgets not in the list are passed over, so a new row is
    // checked only once its name is added to expected.
    do {
        if (expected.contains(widget->objectName()) && !order.contains(widget->objectName()) &&
            widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)) {
            order.append(widget->objectName());
        }
        widget = widget->nextInFocusChain();
    } while (widget != control<QWidget>("firmwareTarget"));
    QCOMPARE(order, expected);
}

// tests/fixtures/display-hex-cases.json: drawings with their settings and
// the .hex that the command line and the page write for them.
void FirmwareDialogTest::writesTheSameHexAsEveryFrontEnd()
{
    const QString fixtures = QStringLiteral(LEDCODEGEN_FIXTURES_PATH);
    QFile file(fixtures + QStringLiteral("/display-hex-cases.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray cases = QJsonDocument::fromJson(file.readAll()).object().value("cases").toArray();
    // A file that does not parse gives an empty array, and the loop would then pass without having
    // compared anything.
    QVERIFY(cases.size() >= 3);
    for (const QJsonValue& value : cases) {
        const QJsonObject c = value.toObject();
        const QString name = c.value("name").toString();
        std::string art;
        // The rows are joined into the text form that parsePatternText() reads, one line for each
        // row of the drawing.
        for (const QJsonValue& row : c.value("art").toArray()) art += row.toString().toStdString() + "\n";
        form_->drawing()->apply(led::parsePatternText(art, name.toStdString()), name);
        // The numbers are strings in the fixture too, and go in as if typed.
        setNumbers(c.value("speed").toString(), c.value("radius").toString());
        chooseDisplayProgram(c.value("mode").toString() == "measured" ? led::DisplayMode::Measured
                                                                       : led::DisplayMode::TypedSpeed,
                             c.value("sensorAngle").toDouble(),
                             c.value("rotation").toString() == "anticlockwise" ? led::Rotation::Anticlockwise
                                                                               : led::Rotation::Clockwise);
        const led::ChipChoice* chip = led::findChip(c.value("chip").toString().toStdString());
        QVERIFY2(chip, qPrintable(name));
        // The fixture names a chip, not a board. The bare chip's row is taken because only there
        // can the clock of the case be chosen; the board therefore has to be set before the clock.
        const led::BoardChoice& bare = led::bareBoardOf(*chip);
        control<QComboBox>("firmwareBoard")->setCurrentIndex(static_cast<int>(&bare - led::boards().data()));
        const auto hz = static_cast<std::uint32_t>(c.value("clockHz").toInteger());
        const led::ClockChoice* clock = led::findClock(hz);
        QVERIFY2(clock, qPrintable(name));
        // As with the boards, the row is the distance from the start of the core's table.
        control<QComboBox>("firmwareClock")->setCurrentIndex(static_cast<int>(clock - led::clocks().data()));

        // The name of the case becomes a file name, so it must be one the file system accepts.
        savedTo_ = folder_->filePath(name + QStringLiteral(".hex"));
        QTest::mouseClick(control<QPushButton>("saveHex"), Qt::LeftButton);
        QFile expected(fixtures + u'/' + c.value("hex").toString());
        QVERIFY(expected.open(QIODevice::ReadOnly));
        // Compared inside QVERIFY2 so that a failure names the case. A save that was refused ends
        // here as well, since "<no file>" equals no .hex.
        QVERIFY2(fileBytes(name + QStringLiteral(".hex")) == expected.readAll(), qPrintable(name));
    }
}

// The board list is the core's table in Russian, the Uno first and chosen,
// and the programs are written for it. The board's row and the clock's have
// labels whose mnemonics reach them, no two alike, and names for a screen
// reader.
void FirmwareDialogTest::offersTheBoardsTheUnoFirstAndChosen()
{
    auto* boards = control<QComboBox>("firmwareBoard");
    QStringList shown;
    for (int i = 0; i < boards->count(); ++i) shown << boards->itemText(i);
    QStringList expected;
    // Built from the core's table, so a board added there has to appear in the dialog at the same
    // place.
    for (const led::BoardChoice& row : led::boards()) expected << QString::fromUtf8(row.russian);
    QCOMPARE(shown, expected);
    QCOMPARE(boards->currentIndex(), 0);
    QCOMPARE(boards->currentText(), QStringLiteral("Arduino Uno"));
    QVERIFY(dialog_->programText().contains(QStringLiteral("// Chip: ATmega328P at 16 MHz (F_CPU 16000000).")));
    // Every board's own clock is a row of the clock list, which shows it.
    for (const led::BoardChoice& row : led::boards()) {
        // A bare chip has no clock of its own to show.
        if (led::isBareChip(row)) continue;
        const std::string name(row.name);
        chooseBoard(name.c_str());
        const led::ClockChoice* clock = led::findClock(row.clockHz);
        QVERIFY2(clock, name.c_str());
        QCOMPARE(control<QComboBox>("firmwareClock")->currentText(), QString::fromUtf8(clock->russian));
    }

    // The display program brings the most rows of options, so their labels are counted along with
    // those of the board and the clock.
    chooseDisplayProgram(led::DisplayMode::Measured, 0, led::Rotation::Clockwise);
    QList<QChar> mnemonics;
    for (QLabel* label : dialog_->findChildren<QLabel*>()) {
        const qsizetype amp = label->text().indexOf(u'&');
        // The letter after the & is the mnemonic, compared in lower case because case makes no
        // difference to the key pressed. Labels of hidden rows are left out: they cannot compete
        // for a key.
        if (amp >= 0 && label->isVisibleTo(dialog_)) mnemonics << label->text().at(amp + 1).toLower();
    }
    // Each letter has to be found once, itself; a count of 2 means that two labels share a key.
    for (const QChar letter : std::as_const(mnemonics)) QCOMPARE(mnemonics.count(letter), 1);
    for (const char* name : {"firmwareBoard", "firmwareClock"}) {
        auto* widget = control<QWidget>(name);
        QVERIFY2(!widget->accessibleName().isEmpty(), name);
        QLabel* label = nullptr;
        for (QLabel* candidate : dialog_->findChildren<QLabel*>()) {
            if (candidate->buddy() == widget) label = candidate;
        }
        QVERIFY2(label && label->text().contains(u'&'), name);
    }
}

// A board's clock row shows its own clock, greyed with the reason (for a
// screen reader too); a bare chip's is chosen there and kept while another
// board is chosen. Every target is written for the board's chip and clock,
// and Прошить… offers the bootloader of a board.
void FirmwareDialogTest::aBoardRunsAtItsOwnClockABareChipAtTheOneChosen_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("clock"); // the row chosen for a bare chip; -1 for a board
    QTest::addColumn<QString>("clockShown");
    QTest::addColumn<QString>("chipLine");
    QTest::addColumn<bool>("bootloaderOffered");
    // A board is given no clock row, and the text of its own clock is expected. For the bare chips
    // row 2 is 12 MHz and row 3 is 8 MHz. Of these four only the bare ATmega8 is not offered a
    // bootloader.
    QTest::newRow("Uno") << "uno" << -1 << "16 МГц (кварц; Arduino Uno, Nano)"
                         << "// Chip: ATmega328P at 16 MHz (F_CPU 16000000)." << true;
    QTest::newRow("Pro Mini 3.3 V") << "pro-mini-3v3" << -1 << "8 МГц (встроенный RC или кварц)"
                                    << "// Chip: ATmega328P at 8 MHz (F_CPU 8000000)." << true;
    QTest::newRow("bare ATmega168 at 12 MHz") << "atmega168" << 2 << "12 МГц (кварц)"
                                              << "// Chip: ATmega168 at 12 MHz (F_CPU 12000000)." << true;
    QTest::newRow("bare ATmega8 at 8 MHz") << "atmega8" << 3 << "8 МГц (встроенный RC или кварц)"
                                           << "// Chip: ATmega8 at 8 MHz (F_CPU 8000000)." << false;
}

void FirmwareDialogTest::aBoardRunsAtItsOwnClockABareChipAtTheOneChosen()
{
    QFETCH(QString, board);
    QFETCH(int, clock);
    QFETCH(QString, clockShown);
    QFETCH(QString, chipLine);
    QFETCH(bool, bootloaderOffered);
    const led::BoardChoice* chosen = led::findBoard(board.toStdString());
    QVERIFY(chosen);
    auto* clockBox = control<QComboBox>("firmwareClock");
    chooseBoard(qPrintable(board));
    // The clock is chosen, then a board with a fixed 8 MHz is visited and left again. Were the
    // board's clock to overwrite the choice, the 12 MHz row would come back as 8 MHz.
    if (clock >= 0) {
        clockBox->setCurrentIndex(clock);
        // Kept while a board runs at its own.
        chooseBoard("pro-mini-3v3");
        chooseBoard(qPrintable(board));
    }
    QCOMPARE(clockBox->currentText(), clockShown);
    // A clock of 0 or more marks a bare chip, so the same condition says that the list is enabled
    // and, below, that there is no reason to show.
    QCOMPARE(clockBox->isEnabled(), clock >= 0);
    QCOMPARE(clockBox->toolTip(), QString::fromStdString(led::boardFixedChoiceText(*chosen, led::Language::Russian)));
    QCOMPARE(clockBox->accessibleDescription(), clockBox->toolTip());
    QCOMPARE(clockBox->toolTip().isEmpty(), clock >= 0);
    // The C program and the sketch both carry the chip line in their text; the head of the program
    // is printed if it is not there.
    for (int target : {0, 1}) {
        control<QComboBox>("firmwareTarget")->setCurrentIndex(target);
        QVERIFY2(dialog_->programText().contains(chipLine), qPrintable(dialog_->programText().left(600)));
    }

    chooseDisplayProgram(led::DisplayMode::TypedSpeed, 0, led::Rotation::Clockwise);
    // The click returns with the flash window open, so that window can be looked up as a child of
    // the dialog and read.
    QTest::mouseClick(control<QPushButton>("openFlashDialog"), Qt::LeftButton);
    auto* flash = dialog_->findChild<FlashDialog*>();
    QVERIFY(flash);
    auto* programmers = flash->findChild<QComboBox*>(QStringLiteral("flashProgrammer"));
    QVERIFY(programmers);
    bool bootloader = false;
    for (int i = 0; i < programmers->count(); ++i) {
        // The programmers are told apart by the data of their rows and not by the text shown; data
        // starting with "arduino" is the upload through a bootloader.
        bootloader = bootloader || programmers->itemData(i).toString().startsWith(QStringLiteral("arduino"));
    }
    QCOMPARE(bootloader, bootloaderOffered);
    flash->close();
}

// For the display program the dialog shows how to wire the board chosen, in
// its own pin names, where the other targets show their program; the text is
// read-only, selectable from the keyboard and named for a screen reader.
void FirmwareDialogTest::showsTheWiringOfTheBoardInPlaceOfTheSource_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<led::DisplayMode>("mode");
    // Written out by hand to pin the actual wording and pins; the test also compares the whole
    // text with the core's.
    QTest::addColumn<QStringList>("lines"); // some of the lines shown, whole
    // A board's pins go by the names printed on it, with the chip's in brackets: D12 (PB4). The
    // bare chip in its DIP-28 case has the leg's number there, so the same PB4 becomes pin 18.
    // With a typed speed D2 is reported as free, because no sensor is wired.
    QTest::newRow("Uno") << "uno" << led::DisplayMode::Measured
                         << QStringList{"Подключение к плате Arduino Uno:",
                                        "Строка 1, верхняя (дальше всех от оси): D12 (PB4)",
                                        "Строка 4, средняя (на радиусе): D9 (PB1)",
                                        "Строка 7, нижняя (ближе всех к оси): D6 (PD6)"};
    QTest::newRow("Nano, no sensor") << "nano-old" << led::DisplayMode::TypedSpeed
                                     << QStringList{"Датчик не нужен: проход идёт по набранной скорости, D2 (PD2) "
                                                    "остаётся свободным.",
                                                    "Строка 2: D11 (PB3)"};
    QTest::newRow("bare ATmega328P") << "atmega328p" << led::DisplayMode::Measured
                                     << QStringList{"Подключение к микроконтроллеру ATmega328P в корпусе DIP-28:",
                                                    "Строка 1, верхняя (дальше всех от оси): вывод 18 (PB4)"};
}

void FirmwareDialogTest::showsTheWiringOfTheBoardInPlaceOfTheSource()
{
    QFETCH(QString, board);
    QFETCH(led::DisplayMode, mode);
    QFETCH(QStringList, lines);
    chooseDisplayProgram(mode, 0, led::Rotation::Clockwise);
    // Comes before the wiring is asked of the core: an unknown name stops the run here, so the
    // pointer from findBoard() below can be dereferenced.
    chooseBoard(qPrintable(board));
    auto* wiring = control<QPlainTextEdit>("firmwareWiring");
    auto* program = control<QPlainTextEdit>("firmwareProgram");
    QVERIFY(wiring->isVisibleTo(dialog_));
    QVERIFY(!program->isVisibleTo(dialog_));
    QStringList expected;
    for (const std::string& line : led::boardWiring(*led::findBoard(board.toStdString()), mode, led::Language::Russian)) {
        expected << QString::fromStdString(line);
    }
    // Shows that the dialog passes on the core's lines whole and in order. As both sides come from
    // boardWiring(), only the lines checked next would notice a wrong pin in it.
    QCOMPARE(wiring->toPlainText(), expected.join(u'\n'));
    const QStringList shown = wiring->toPlainText().split(u'\n');
    for (const QString& line : lines) QVERIFY2(shown.contains(line), qPrintable(line));
    QVERIFY(wiring->isReadOnly());
    // Read-only text is of use to someone without a mouse only if Tab reaches it and the keyboard
    // can select it for copying.
    QVERIFY(wiring->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    QVERIFY(wiring->focusPolicy() & Qt::TabFocus);
    QVERIFY(!wiring->accessibleName().isEmpty());

    // Going back to the C program has to swap the two panes again, so that exactly one of them
    // shows for either target.
    control<QComboBox>("firmwareTarget")->setCurrentIndex(0);
    QVERIFY(!wiring->isVisibleTo(dialog_));
    QVERIFY(program->isVisibleTo(dialog_));
}

// The class has Q_OBJECT and is defined in a .cpp, so the moc output has to be included after it;
// without it the meta-object code would be missing at link time.
LED_TEST_MAIN(FirmwareDialogTest)
#include "FirmwareDialogTest.moc"
