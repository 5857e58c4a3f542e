// The firmware window: its options change the program and its warnings, a
// timing the chip cannot wait is refused in Russian, the program and the
// .hex built in the background are saved whole, asked for as every save
// asks, with the note of a save made in place, and a build that hangs is
// cancelled. The display program's .hex is saved at once, without a
// compiler, and its refusals keep both files from being saved.

#include "ErrorBoxRecorder.h"
#include "LedTestMain.h"

#include "core/firmware/DisplayProgram.h"
#include "core/pattern/PatternText.h"
#include "ui/commands/FirmwareDialog.h"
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

class FirmwareDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void optionsChangeTheProgramAndItsWarnings();
    void refusesATimingTheChipCannotWait();
    void savesTheProgramWhole();
    void asksForThePathAsEverySaveDoes();
    void aSaveThatKeepsHardLinksIsNoted();
    void buildsTheHexInTheBackgroundAndSavesIt();
    void cancelsAHangingBuildAndStaysUsable();
    void savesTheDisplayProgramsHexAtOnce_data();
    void savesTheDisplayProgramsHexAtOnce();
    void savesTheDisplayProgramsSource();
    void refusesADisplayProgramTheChipCannotDraw();
    void displayProgramsOptionsAreLabelledAndInOrder();
    void writesTheSameHexAsEveryFrontEnd();

private:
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

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<ErrorBoxRecorder> errors_;
    std::unique_ptr<TForm1> form_;
    TypedNumbers* numbers_ = nullptr;
    FirmwareDialog* dialog_ = nullptr;
    QString savedTo_;
    QList<PathRequest> requests_;
};

void FirmwareDialogTest::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    errors_ = std::make_unique<ErrorBoxRecorder>();
    form_ = std::make_unique<TForm1>();
    numbers_ = new TypedNumbers(form_->findChild<QLineEdit*>(QStringLiteral("edt1")),
                                form_->findChild<QLineEdit*>(QStringLiteral("edt2")), form_.get());
    setNumbers("1500", "50");
    led::LedPattern pattern;
    for (int k : {1, 3, 9}) pattern.setLit(k, true);
    form_->drawing()->apply(pattern, QStringLiteral("test"));
    dialog_ = new FirmwareDialog(*form_->drawing(), *numbers_, *qobject_cast<LedApplication*>(qApp), form_.get());
    requests_.clear();
    dialog_->setPathAsker([this](const PathRequest& request) {
        requests_.append(request);
        return savedTo_;
    });
    dialog_->show();
}

void FirmwareDialogTest::cleanup()
{
    form_.reset();
    errors_.reset();
    folder_.reset();
}

void FirmwareDialogTest::setNumbers(const QString& speed, const QString& radius)
{
    form_->findChild<QLineEdit*>(QStringLiteral("edt1"))->setText(speed);
    form_->findChild<QLineEdit*>(QStringLiteral("edt2"))->setText(radius);
}

QByteArray FirmwareDialogTest::fileBytes(const QString& name) const
{
    QFile file(folder_->filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

// The dialog's rows in the order of the core's tables.
void FirmwareDialogTest::chooseDisplayProgram(led::DisplayMode mode, double sensorAngle, led::Rotation rotation)
{
    control<QComboBox>("firmwareTarget")->setCurrentIndex(2);
    control<QComboBox>("firmwareDisplayMode")->setCurrentIndex(mode == led::DisplayMode::Measured ? 0 : 1);
    control<QDoubleSpinBox>("firmwareSensorAngle")->setValue(sensorAngle);
    control<QComboBox>("firmwareDirection")->setCurrentIndex(rotation == led::Rotation::Clockwise ? 0 : 1);
}

namespace {

// The drawing of init(): cells 1, 3 and 9, at 1500 rpm and a radius of 50 mm.
led::LedPattern initialDrawing()
{
    led::LedPattern pattern;
    for (int k : {1, 3, 9}) pattern.setLit(k, true);
    return pattern;
}

led::DisplaySettings initialSettings(led::DisplayMode mode, double sensorAngle, led::Rotation rotation)
{
    led::DisplaySettings settings;
    settings.mode = mode;
    settings.typedRpm = 1500; // both modes refuse a speed they cannot show
    settings.radiusMm = 50;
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
    QVERIFY(text.contains(QStringLiteral("\n        _delay_us(407);\n")));
    QCOMPARE(control<QPlainTextEdit>("firmwareProgram")->toPlainText(), text);
    QVERIFY(control<QLabel>("firmwareWarnings")->text().startsWith(QStringLiteral("Последний столбец, 2-й")));

    control<QCheckBox>("firmwareCloseLastColumn")->setChecked(true);
    QVERIFY(dialog_->programText().contains(QStringLiteral("// The last column is closed after its own delay.")));
    QCOMPARE(control<QLabel>("firmwareWarnings")->text(), QString());

    control<QComboBox>("firmwareTarget")->setCurrentIndex(1);
    control<QComboBox>("firmwareChip")->setCurrentIndex(3);
    control<QComboBox>("firmwareStart")->setCurrentIndex(1);
    text = dialog_->programText();
    QVERIFY(text.contains(QStringLiteral("\nvoid loop()\n")));
    QVERIFY(text.contains(QStringLiteral("// Chip: ATmega328P at 16 MHz (F_CPU 16000000).")));
    QVERIFY(text.contains(QStringLiteral("\n    while (PIND & _BV(PD2)) {\n")));

    // The dialog follows the drawing while open.
    led::LedPattern seven;
    seven.setLit(7, true);
    form_->drawing()->apply(seven, QStringLiteral("test"));
    QVERIFY(dialog_->programText().contains(QStringLiteral("PORTD |= _BV(PD6); // cell 7")));
}

void FirmwareDialogTest::refusesATimingTheChipCannotWait()
{
    setNumbers("-1500", "50");
    QCOMPARE(dialog_->programText(), QString());
    QCOMPARE(control<QLabel>("firmwareWarnings")->text(),
             QStringLiteral("Задержка столбца отрицательна (-407 мкс): микроконтроллер не может ждать отрицательное "
                            "время."));
    QVERIFY(!control<QPushButton>("saveFirmwareProgram")->isEnabled());
    QVERIFY(!control<QPushButton>("buildHex")->isEnabled());
    // The ATmega8 at 20 MHz.
    setNumbers("1500", "50");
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
    QCOMPARE(errors_->boxes.size(), 1);
    QVERIFY(QFileInfo(savedTo_).isDir());
}

// The suggested name and the filter whose suffix a name typed without one
// takes (askWithFileDialog), for each target.
void FirmwareDialogTest::asksForThePathAsEverySaveDoes()
{
    QTest::mouseClick(control<QPushButton>("saveFirmwareProgram"), Qt::LeftButton);
    control<QComboBox>("firmwareTarget")->setCurrentIndex(1);
    QTest::mouseClick(control<QPushButton>("saveFirmwareProgram"), Qt::LeftButton);
    QCOMPARE(requests_.size(), 2);
    QCOMPARE(requests_[0].caption, QStringLiteral("Сохранить прошивку"));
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
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();
    QCOMPARE(::link(QFile::encodeName(savedTo_).constData(), QFile::encodeName(second).constData()), 0);
    QTest::mouseClick(control<QPushButton>("saveFirmwareProgram"), Qt::LeftButton);
    QCOMPARE(errors_->boxes.size(), 0);
    QCOMPARE(QString::fromUtf8(fileBytes("second-name.c")), dialog_->programText());
    auto* note = dialog_->findChild<QMessageBox*>(QStringLiteral("saveNote"));
    QVERIFY(note);
    QVERIFY(note->text().contains(QStringLiteral("2 hard links")));
}

void FirmwareDialogTest::buildsTheHexInTheBackgroundAndSavesIt()
{
    if (QStandardPaths::findExecutable(QStringLiteral("avr-gcc")).isEmpty()) QSKIP("avr-gcc is not installed");
    QVERIFY(!control<QPushButton>("saveHex")->isEnabled());
    QSignalSpy ended(dialog_, &FirmwareDialog::hexBuildEnded);
    QTest::mouseClick(control<QPushButton>("buildHex"), Qt::LeftButton);
    // The window stays responsive: the click returns before the build ends.
    QVERIFY(!control<QPushButton>("buildHex")->isEnabled());
    QVERIFY2(ended.wait(120000), "the .hex build did not end within two minutes");
    QVERIFY2(control<QPushButton>("saveHex")->isEnabled(), qPrintable(control<QLabel>("hexStatus")->text()));
    savedTo_ = folder_->filePath(QStringLiteral("main.hex"));
    QTest::mouseClick(control<QPushButton>("saveHex"), Qt::LeftButton);
    const QByteArray hex = fileBytes("main.hex");
    // avr-objcopy ends Intel HEX lines with CR LF.
    QVERIFY2(hex.startsWith(":") && hex.endsWith(":00000001FF\r\n"), hex.left(100).constData());
    // A changed option makes the .hex stale.
    control<QComboBox>("firmwareChip")->setCurrentIndex(2);
    QVERIFY(!control<QPushButton>("saveHex")->isEnabled());
}

void FirmwareDialogTest::cancelsAHangingBuildAndStaysUsable()
{
    // An avr-gcc that never ends, found first on PATH.
    QFile compiler(folder_->filePath(QStringLiteral("avr-gcc")));
    QVERIFY(compiler.open(QIODevice::WriteOnly));
    compiler.write("#!/bin/sh\nexec sleep 1000\n");
    compiler.close();
    QVERIFY(compiler.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", folder_->path().toLocal8Bit() + ':' + path);

    auto* cancel = control<QPushButton>("cancelHexBuild");
    QVERIFY(!cancel->isEnabled());
    QSignalSpy ended(dialog_, &FirmwareDialog::hexBuildEnded);
    QTest::mouseClick(control<QPushButton>("buildHex"), Qt::LeftButton);
    QVERIFY(cancel->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    const bool endedInTime = ended.wait(60000);
    qputenv("PATH", path);
    QVERIFY2(endedInTime, "the cancelled build did not end");
    QCOMPARE(control<QLabel>("hexStatus")->text(), QStringLiteral("Сборка .hex отменена."));
    QVERIFY(!cancel->isEnabled());
    QVERIFY(!control<QPushButton>("saveHex")->isEnabled());
    QVERIFY(control<QPushButton>("buildHex")->isEnabled());
}

void FirmwareDialogTest::savesTheDisplayProgramsHexAtOnce_data()
{
    QTest::addColumn<led::DisplayMode>("mode");
    QTest::addColumn<double>("sensorAngle");
    QTest::addColumn<led::Rotation>("rotation");
    QTest::addColumn<int>("chip");
    QTest::addColumn<int>("clock");
    QTest::newRow("measured") << led::DisplayMode::Measured << 0.0 << led::Rotation::Clockwise << 0 << 0;
    QTest::newRow("measured, angle, anticlockwise")
        << led::DisplayMode::Measured << 47.5 << led::Rotation::Anticlockwise << 3 << 1;
    // The angle is kept but the typed speed has no sensor to count it from.
    QTest::newRow("typed, anticlockwise") << led::DisplayMode::TypedSpeed << 30.0 << led::Rotation::Anticlockwise << 2
                                          << 3;
}

void FirmwareDialogTest::savesTheDisplayProgramsHexAtOnce()
{
    QFETCH(led::DisplayMode, mode);
    QFETCH(double, sensorAngle);
    QFETCH(led::Rotation, rotation);
    QFETCH(int, chip);
    QFETCH(int, clock);
    led::DisplaySettings settings = initialSettings(mode, sensorAngle, rotation);
    settings.chip = &led::chips()[static_cast<std::size_t>(chip)];
    settings.clockHz = led::clocks()[static_cast<std::size_t>(clock)].hz;

    // No compiler anywhere on PATH.
    const QByteArray path = qgetenv("PATH");
    const QString empty = folder_->filePath(QStringLiteral("empty"));
    QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("empty")));
    qputenv("PATH", QFile::encodeName(empty));
    QSignalSpy built(dialog_, &FirmwareDialog::hexBuildEnded);
    chooseDisplayProgram(mode, sensorAngle, rotation);
    control<QComboBox>("firmwareChip")->setCurrentIndex(chip);
    control<QComboBox>("firmwareClock")->setCurrentIndex(clock);
    QVERIFY(!control<QPushButton>("buildHex")->isEnabled());
    QVERIFY2(control<QPushButton>("saveHex")->isEnabled(), qPrintable(control<QLabel>("firmwareWarnings")->text()));
    savedTo_ = folder_->filePath(QStringLiteral("spinner.hex"));
    QTest::mouseClick(control<QPushButton>("saveHex"), Qt::LeftButton);
    qputenv("PATH", path);

    QCOMPARE(errors_->boxes.size(), 0);
    QCOMPARE(fileBytes("spinner.hex"), QByteArray::fromStdString(led::displayHex(initialDrawing(), settings)));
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
    QCOMPARE(dialog_->programText(),
             QString::fromStdString(led::displayProgramExport(initialDrawing(), settings, "display.c")));
    QCOMPARE(control<QPlainTextEdit>("firmwareProgram")->toPlainText(), dialog_->programText());
    savedTo_ = folder_->filePath(QStringLiteral("spinner.c"));
    QTest::mouseClick(control<QPushButton>("saveFirmwareProgram"), Qt::LeftButton);
    QCOMPARE(fileBytes("spinner.c"),
             QByteArray::fromStdString(led::displayProgramExport(initialDrawing(), settings, "spinner.c")));
    QCOMPARE(requests_.size(), 1);
    QCOMPARE(requests_[0].folder, QStringLiteral("display.c"));
    QCOMPARE(requests_[0].nameFilters, QStringLiteral("Программа на C (*.c)"));
    // Back to the C program: the line-for-line program as before.
    control<QComboBox>("firmwareTarget")->setCurrentIndex(0);
    QVERIFY(dialog_->programText().startsWith(
        QStringLiteral("// Rotating seven-LED display: firmware written by ledcodegen.\n")));
    QVERIFY(!control<QPushButton>("saveHex")->isEnabled());
    QVERIFY(control<QPushButton>("buildHex")->isEnabled());
}

void FirmwareDialogTest::refusesADisplayProgramTheChipCannotDraw()
{
    struct Case {
        const char* name;
        led::DisplayMode mode;
        double sensorAngle;
        QString speed;
        QString radius;
        QString shown; // refused when the .hex cannot be saved
        bool refused;
    };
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
    savedTo_ = folder_->filePath(QStringLiteral("refused.hex"));
    for (const Case& c : cases) {
        setNumbers(c.speed, c.radius);
        chooseDisplayProgram(c.mode, c.sensorAngle, led::Rotation::Clockwise);
        QVERIFY2(control<QLabel>("firmwareWarnings")->text().contains(c.shown),
                 qPrintable(QString::fromUtf8(c.name) + QStringLiteral(": ") + control<QLabel>("firmwareWarnings")->text()));
        QCOMPARE(control<QPushButton>("saveHex")->isEnabled(), !c.refused);
        QCOMPARE(control<QPushButton>("saveFirmwareProgram")->isEnabled(), !c.refused);
        QCOMPARE(dialog_->programText().isEmpty(), c.refused);
        if (!c.refused) continue;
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
    for (const QString& name : displayRows) QVERIFY2(!control<QWidget>(name)->isVisibleTo(dialog_), qPrintable(name));
    QVERIFY(control<QWidget>("firmwareStart")->isEnabled());
    QCOMPARE(control<QWidget>("firmwareCloseLastColumn")->toolTip(), QString());

    chooseDisplayProgram(led::DisplayMode::Measured, 0, led::Rotation::Clockwise);
    for (const QString& name : displayRows) {
        auto* widget = control<QWidget>(name);
        QVERIFY2(widget->isVisibleTo(dialog_), qPrintable(name));
        QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(name));
        QLabel* label = nullptr;
        for (QLabel* candidate : dialog_->findChildren<QLabel*>()) {
            if (candidate->buddy() == widget) label = candidate;
        }
        QVERIFY2(label && label->text().contains(u'&'), qPrintable(name));
    }
    for (const char* name : {"firmwareStart", "firmwareCloseLastColumn", "buildHex"}) {
        auto* widget = control<QWidget>(name);
        QVERIFY2(!widget->isEnabled(), name);
        QVERIFY2(!widget->toolTip().isEmpty(), name);
        QCOMPARE(widget->accessibleDescription(), widget->toolTip());
    }
    QVERIFY(control<QWidget>("firmwareSensorAngle")->isEnabled());
    control<QComboBox>("firmwareDisplayMode")->setCurrentIndex(1);
    QVERIFY(!control<QWidget>("firmwareSensorAngle")->isEnabled());
    QVERIFY(!control<QWidget>("firmwareSensorAngle")->accessibleDescription().isEmpty());

    // The new rows come after the target; the others keep their order.
    control<QComboBox>("firmwareDisplayMode")->setCurrentIndex(0);
    const QStringList expected = {"firmwareTarget",  "firmwareDisplayMode", "firmwareSensorAngle",
                                  "firmwareDirection", "firmwareChip",      "firmwareClock",
                                  "firmwareProgram", "saveFirmwareProgram", "saveHex"};
    QStringList order;
    QWidget* widget = control<QWidget>("firmwareTarget");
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
    QVERIFY(cases.size() >= 3);
    for (const QJsonValue& value : cases) {
        const QJsonObject c = value.toObject();
        const QString name = c.value("name").toString();
        std::string art;
        for (const QJsonValue& row : c.value("art").toArray()) art += row.toString().toStdString() + "\n";
        form_->drawing()->apply(led::parsePatternText(art, name.toStdString()), name);
        setNumbers(c.value("speed").toString(), c.value("radius").toString());
        chooseDisplayProgram(c.value("mode").toString() == "measured" ? led::DisplayMode::Measured
                                                                       : led::DisplayMode::TypedSpeed,
                             c.value("sensorAngle").toDouble(),
                             c.value("rotation").toString() == "anticlockwise" ? led::Rotation::Anticlockwise
                                                                               : led::Rotation::Clockwise);
        const led::ChipChoice* chip = led::findChip(c.value("chip").toString().toStdString());
        QVERIFY2(chip, qPrintable(name));
        control<QComboBox>("firmwareChip")->setCurrentIndex(static_cast<int>(chip - led::chips().data()));
        const auto hz = static_cast<std::uint32_t>(c.value("clockHz").toInteger());
        const led::ClockChoice* clock = led::findClock(hz);
        QVERIFY2(clock, qPrintable(name));
        control<QComboBox>("firmwareClock")->setCurrentIndex(static_cast<int>(clock - led::clocks().data()));

        savedTo_ = folder_->filePath(name + QStringLiteral(".hex"));
        QTest::mouseClick(control<QPushButton>("saveHex"), Qt::LeftButton);
        QFile expected(fixtures + u'/' + c.value("hex").toString());
        QVERIFY(expected.open(QIODevice::ReadOnly));
        QVERIFY2(fileBytes(name + QStringLiteral(".hex")) == expected.readAll(), qPrintable(name));
    }
}

LED_TEST_MAIN(FirmwareDialogTest)
#include "FirmwareDialogTest.moc"
