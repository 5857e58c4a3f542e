// The firmware window: its options change the program and its warnings, a
// timing the chip cannot wait is refused in Russian, and the program and the
// .hex built in the background are saved whole, asked for as every save
// asks, with the note of a save made in place.

#include "ErrorBoxRecorder.h"
#include "LedTestMain.h"

#include "ui/commands/FirmwareDialog.h"
#include "ui/drawing/Drawing.h"
#include "ui/drawing/TypedNumbers.h"
#include "ui/window/Unit1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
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

LED_TEST_MAIN(FirmwareDialogTest)
#include "FirmwareDialogTest.moc"
