// The main window: its controls and layout, the tab order, what the grid
// tells a screen reader, and the button's run of the Generate command with
// its errors going to the application's error box.

#include "ErrorBoxRecorder.h"
#include "FreshWindow.h"
#include "LedTestMain.h"
#include "WorkedExample.h"

#include "ui/app/WindowFont.h"
#include "ui/window/CellDescription.h"
#include "ui/window/Unit1.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

using namespace led::ui;

namespace {

// Speed 1500 and radius 50 with cells 1, 3 and 9 ticked.
const QByteArray kWorkedExampleFileBytes = QByteArray::fromStdString(kWorkedExampleFile);
const QString kWorkedExamplePeriod = QStringLiteral("407.643312101911");
const QString kWorkedExampleCount = QStringLiteral("98.125");

// Speed 3000 and radius 40 with cell 2 ticked.
const QByteArray kOtherRunFile = "//2\r\nPORTB.3=1;\r\n//end\r\ndelay_us(1421);\r\nPORTB=0;\r\nPORTD=0;\r\ndelay_ms(5);\r\n";
// One turn at 3000 rpm takes 20,000 microseconds, and 20,000 / 78.5 = 254.777. Both values differ
// from the worked example's, so a test can tell which run the labels show.
const QString kOtherRunPeriod = QStringLiteral("254.777070063694");
const QString kOtherRunCount = QStringLiteral("78.5");

// What codeFile() returns when the file cannot be opened, so that a missing file and an empty one
// compare differently.
const QByteArray kNoFile = "<no file>";

QString cellName(int k) { return QStringLiteral("chk%1").arg(k); }

// The font the layout's widths are for. The package depends on fonts-wine for
// it; measured with any other font, a caption that fits or not says nothing
// about the window its users see.
const QString kLayoutFontFamily = QStringLiteral("Tahoma");

// The font a widget's text is measured with, as a message says it.
QString measuredFont(const QWidget* widget)
{
    // QFontInfo describes the font that is really used after matching, whereas QFont would only
    // repeat the family asked for.
    const QFontInfo info(widget->font());
    return QStringLiteral("%1 %2 at %3 px").arg(info.family(), info.styleName()).arg(info.pixelSize());
}

// Logs the font on success too, so the output of a passing run still tells what the widths were
// measured with.
bool isMeasuredWithTheLayoutFont(const QWidget* widget)
{
    qInfo("%s measured with %s", qPrintable(widget->objectName()), qPrintable(measuredFont(widget)));
    return QFontInfo(widget->font()).family() == kLayoutFontFamily;
}

QString wrongFontMessage(const QWidget* widget)
{
    return QStringLiteral("%1 was measured with %2, not %3: install fonts-wine (%4), as the package requires")
        .arg(widget->objectName(), measuredFont(widget), kLayoutFontFamily, kWineTahomaFile);
}

} // namespace

// Tests TForm1 from outside, through its named child widgets. init() makes a FreshWindow for each
// test or data row. Most tests then fill the fields and cells, trigger btn1, and compare the
// labels lbl5 and lbl6, the bytes of input.txt and the error boxes recorded in window_->errors.
// run() does a whole mouse-driven pass, while the keyboard tests call showActive() first and send
// their keys to a widget.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowOpensWithItsCaptionPlaceAndFont();
    void controlsStandWhereTheLayoutPutsThem_data();
    void controlsStandWhereTheLayoutPutsThem();
    void gridCellsLieColumnByColumn_data();
    void gridCellsLieColumnByColumn();
    void everyCellStartsUntickedWithoutCaption();
    void captionsFitTheirControls_data();
    void captionsFitTheirControls();
    void tabOrderRunsThroughTheGridAroundTheFields();
    void tabKeyMovesFromCell189ToTheButtonAndFields();
    void keyboardAloneDoesTheWholeJob();
    void screenReaderNamesCellsAndFields();
    void isCellLitReadsTheBoxOfThatNumber();
    void clickShowsBothResultsAndWritesTheFile();
    void resultLabelsGrowWithTheirText();
    void typingAndTickingTriggerNothing();
    void failingRunIsReportedAndKeepsWhatWasDone_data();
    void failingRunIsReportedAndKeepsWhatWasDone();
    void buttonRunsAnewAfterAnError();
    void ctrlReturnRunsTheButtonFromAnywhere_data();
    void ctrlReturnRunsTheButtonFromAnywhere();

private:
    template <typename Widget>
    Widget* control(const QString& name) const
    {
        // The lookup goes by type as well as name, so a control of another class counts as
        // missing. Stopping here with the name spares every caller a null check.
        auto* widget = window_->form->findChild<Widget*>(name);
        if (!widget) qFatal("no control %s", qPrintable(name));
        return widget;
    }
    QCheckBox* cell(int k) const { return control<QCheckBox>(cellName(k)); }
    QString labelText(const char* name) const { return control<QLabel>(name)->text(); }
    // Gives a readable placeholder when nothing has the focus, so a failed comparison prints it
    // instead of the test crashing on null.
    QString focusedName() const;

    void showActive();
    void run(const QString& speed, const QString& radius, std::initializer_list<int> tickedCells);
    void typeInto(const char* field, const QString& text);
    void clickGenerate();
    QByteArray codeFile() const;

    std::unique_ptr<FreshWindow> window_;
};

void MainWindowTest::init()
{
    // The code file goes to the current folder: a fresh one for each test.
    window_ = std::make_unique<FreshWindow>();
    // If this check fails, Qt Test skips the test function itself but still calls cleanup().
    QVERIFY(window_->isReady());
}

void MainWindowTest::cleanup()
{
    // Destroys the old window before the next init(). The assignment there would otherwise build
    // the new FreshWindow while the old one still exists, and the current folder is shared by the
    // whole process.
    window_.reset();
}

QString MainWindowTest::focusedName() const
{
    const QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QStringLiteral("<none>");
}

// Needed before a test that looks at the focus: QApplication::focusWidget() is null while no
// window of the application is active.
void MainWindowTest::showActive()
{
    window_->form->show();
    window_->form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_->form.get()));
}

void MainWindowTest::typeInto(const char* field, const QString& text)
{
    auto* edit = control<QLineEdit>(field);
    // keyClicks() inserts at the cursor, so without clearing, a second run in the same test would
    // add to the old text.
    edit->clear();
    QTest::keyClicks(edit, text);
}

void MainWindowTest::clickGenerate() { QTest::mouseClick(control<QPushButton>("btn1"), Qt::LeftButton); }

// Fills both fields, sets the cells and clicks the button, starting from whatever an earlier run
// left behind.
void MainWindowTest::run(const QString& speed, const QString& radius, std::initializer_list<int> tickedCells)
{
    typeInto("edt1", speed);
    typeInto("edt2", radius);
    // Clears every box first because the clicks below toggle: a cell left lit by an earlier run
    // would go dark. For the same reason a number must not be listed twice.
    for (int k = 1; k <= 280; ++k) cell(k)->setChecked(false);
    for (int k : tickedCells) QTest::mouseClick(cell(k), Qt::LeftButton);
    clickGenerate();
}

QByteArray MainWindowTest::codeFile() const
{
    // The path is relative to the current folder. The file is opened without text translation, so
    // the line ends are compared byte for byte.
    QFile file(QStringLiteral("input.txt"));
    // A folder of that name cannot be opened as a file either and gives the same marker, which the
    // file stage row of the failing runs relies on.
    if (!file.open(QIODevice::ReadOnly)) return kNoFile;
    return file.readAll();
}

void MainWindowTest::windowOpensWithItsCaptionPlaceAndFont()
{
    QCOMPARE(window_->form->objectName(), QStringLiteral("Form1"));
    // The space at the end belongs to the expected caption.
    QCOMPARE(window_->form->windowTitle(), QStringLiteral("Генератор кода "));
    QCOMPARE(window_->form->pos(), QPoint(254, 125));
    // family() gives the name asked for, so this holds even where Tahoma is not installed. The
    // tests that measure text check the font really used.
    QCOMPARE(window_->form->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(window_->form->font().pixelSize(), 11);
    // The client area holds every control whole.
    for (const QWidget* child : window_->form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QVERIFY2(window_->form->rect().contains(child->geometry()), qPrintable(child->objectName()));
    }
}

// Each row's name is also the control's object name, which the test looks up through
// currentDataTag().
void MainWindowTest::controlsStandWhereTheLayoutPutsThem_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::newRow("lbl2") << "QLabel" << QRect(8, 8, 112, 13) << "Кол-во оборов в мин.:";
    QTest::newRow("lbl3") << "QLabel" << QRect(8, 72, 122, 13) << "Таймаут между рядами:";
    QTest::newRow("lbl4") << "QLabel" << QRect(8, 104, 176, 13) << "Количество точек по окружности:";
    // The result labels start empty and 3 pixels wide, and widen when a run fills them.
    QTest::newRow("lbl5") << "QLabel" << QRect(136, 72, 3, 13) << "";
    QTest::newRow("lbl6") << "QLabel" << QRect(184, 104, 3, 13) << "";
    QTest::newRow("lbl7") << "QLabel" << QRect(8, 40, 164, 13) << "R до среднего светодиода (мм):";
    QTest::newRow("lbl8") << "QLabel" << QRect(528, 320, 130, 13) << "© создатели ledcodegen";
    QTest::newRow("btn1") << "QPushButton" << QRect(16, 312, 89, 25) << "Сгенирировать";
    QTest::newRow("edt1") << "QLineEdit" << QRect(128, 8, 121, 21) << "";
    QTest::newRow("edt2") << "QLineEdit" << QRect(176, 40, 121, 21) << "";
}

void MainWindowTest::controlsStandWhereTheLayoutPutsThem()
{
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    const QWidget* widget = control<QWidget>(QTest::currentDataTag());
    // Compares the exact class name, so a control replaced by a subclass with its own Q_OBJECT
    // would fail here.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), kind);
    QCOMPARE(widget->geometry(), geometry);
    // Label, button and line edit all have a text property, so one line reads any of them without
    // a cast.
    QCOMPARE(widget->property("text").toString(), text);
}

// Columns and rows are both 16 pixels apart, starting at (16, 184). Cell 189 = 27 * 7 is the last
// of the 27th column: x = 16 + 26 * 16 = 432, y = 184 + 6 * 16 = 280.
void MainWindowTest::gridCellsLieColumnByColumn_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("chk1, top left") << 1 << QPoint(16, 184);
    QTest::newRow("chk7, below chk1 at the bottom") << 7 << QPoint(16, 280);
    QTest::newRow("chk8, right of chk1") << 8 << QPoint(32, 184);
    QTest::newRow("chk189, bottom of the 27th column") << 189 << QPoint(432, 280);
    QTest::newRow("chk190, top of the 28th column") << 190 << QPoint(448, 184);
    QTest::newRow("chk280, bottom right") << 280 << QPoint(640, 280);
}

void MainWindowTest::gridCellsLieColumnByColumn()
{
    QFETCH(int, k);
    QFETCH(QPoint, topLeft);
    // The boxes are 17 pixels wide but 16 apart, so neighbours overlap by one pixel.
    QCOMPARE(cell(k)->geometry(), QRect(topLeft, QSize(17, 17)));
}

void MainWindowTest::everyCellStartsUntickedWithoutCaption()
{
    // The count together with the names looked up below shows that the form has chk1 to chk280 and
    // no other check box.
    QCOMPARE(window_->form->findChildren<QCheckBox*>().size(), 280);
    for (int k = 1; k <= 280; ++k) {
        QVERIFY2(!cell(k)->isChecked(), qPrintable(cellName(k)));
        QVERIFY2(cell(k)->text().isEmpty(), qPrintable(cellName(k)));
    }
}

void MainWindowTest::captionsFitTheirControls_data()
{
    QTest::addColumn<QString>("name");
    // lbl5 and lbl6 are left out because they have no caption at the start;
    // resultLabelsGrowWithTheirText() measures them after a run.
    for (const char* name : {"lbl2", "lbl3", "lbl4", "lbl7", "lbl8", "btn1"}) QTest::newRow(name) << name;
}

void MainWindowTest::captionsFitTheirControls()
{
    QFETCH(QString, name);
    const QWidget* widget = control<QWidget>(name);
    // Comes before the measuring, so a missing font is reported as such and not as a caption that
    // is too wide.
    QVERIFY2(isMeasuredWithTheLayoutFont(widget), qPrintable(wrongFontMessage(widget)));
    const QFontMetrics metrics(widget->font());
    const QString text = widget->property("text").toString();
    QRect room = widget->rect();
    // A button's frame and margins take part of its rectangle, so the style is asked how much is
    // left for the caption.
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    // What shows is the ink: the advance of the last character may reach a
    // pixel past it without cutting anything off.
    const int inkRight = metrics.boundingRect(text).right() + 1;
    // right() is the last pixel of ink counted from 0, hence the 1 added above: ink ending at
    // pixel 111 needs 112 pixels, which would just fill lbl2.
    QVERIFY2(inkRight <= room.width(),
             qPrintable(QStringLiteral("%1 needs %2 pixels in %3: %4")
                            .arg(text).arg(inkRight).arg(room.width()).arg(QFontInfo(widget->font()).family())));
    QVERIFY2(metrics.height() <= room.height(), qPrintable(QFontInfo(widget->font()).family()));
}

// Expects 189 cells, the button and two fields, then the other 91 cells, 283 stops in all.
void MainWindowTest::tabOrderRunsThroughTheGridAroundTheFields()
{
    QStringList expected;
    for (int k = 1; k <= 189; ++k) expected << cellName(k);
    expected << "btn1" << "edt1" << "edt2";
    for (int k = 190; k <= 280; ++k) expected << cellName(k);

    QStringList order;
    // The focus chain is a ring, so the walk ends when it is back at chk1. The size limit lets at
    // most one name too many in, which is enough to make the comparison fail without looping on.
    for (QWidget* widget = cell(1); order.size() <= expected.size(); widget = widget->nextInFocusChain()) {
        // The chain also holds widgets that Tab skips, such as labels, so only those accepting Tab
        // focus are listed.
        if (widget->focusPolicy() & Qt::TabFocus) order << widget->objectName();
        if (widget->nextInFocusChain() == cell(1)) break;
    }
    QCOMPARE(order, expected);
}

void MainWindowTest::tabKeyMovesFromCell189ToTheButtonAndFields()
{
    showActive();
    // A newly shown window puts the focus on the first cell without any key.
    QCOMPARE(focusedName(), QStringLiteral("chk1"));
    cell(189)->setFocus();
    QStringList forward;
    for (int i = 0; i < 4; ++i) {
        // The focused widget is looked up again for each key, since every Tab moves it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << focusedName();
    }
    QCOMPARE(forward, QStringList({"btn1", "edt1", "edt2", "chk190"}));
    QStringList backward;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        backward << focusedName();
    }
    // The way back starts from chk190, where the four Tabs above ended.
    QCOMPARE(backward, QStringList({"edt2", "edt1", "btn1", "chk189"}));
}

void MainWindowTest::keyboardAloneDoesTheWholeJob()
{
    showActive();
    // Sends each key to whatever has the focus at that moment, as a real keyboard would, so a
    // wrong tab order makes the later steps fail.
    auto press = [](Qt::Key key, int times = 1) {
        for (int i = 0; i < times; ++i) QTest::keyClick(QApplication::focusWidget(), key);
    };
    press(Qt::Key_Space);                    // chk1
    press(Qt::Key_Tab, 2), press(Qt::Key_Space); // chk3
    press(Qt::Key_Tab, 6), press(Qt::Key_Space); // chk9
    // From chk9 it is 180 Tabs to chk189, one more to btn1 and one to edt1, 182 in all.
    press(Qt::Key_Tab, 189 - 9 + 2);         // over the rest of the grid and the button
    QCOMPARE(focusedName(), QStringLiteral("edt1"));
    QTest::keyClicks(QApplication::focusWidget(), "1500");
    press(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "50");
    // Back from edt2 over edt1 to the button.
    press(Qt::Key_Backtab, 2);
    QCOMPARE(focusedName(), QStringLiteral("btn1"));
    press(Qt::Key_Space);
    QCOMPARE(codeFile(), kWorkedExampleFileBytes);

    // With the first file gone, the next check can only pass if Return runs the button again and
    // writes a new one.
    QVERIFY(QFile::remove("input.txt"));
    press(Qt::Key_Return);
    QCOMPARE(codeFile(), kWorkedExampleFileBytes);
    QCOMPARE(labelText("lbl5"), kWorkedExamplePeriod);
    QVERIFY(window_->errors.boxes.isEmpty());
}

void MainWindowTest::screenReaderNamesCellsAndFields()
{
    // The first cell, the first of the second column, and the cells at the end of the 27th and the
    // last column.
    for (int k : {1, 8, 189, 280}) {
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(cell(k));
        QCOMPARE(box->text(QAccessible::Name), cellDescription(k));
        QCOMPARE(box->role(), QAccessible::CheckBox);
        QCOMPARE(cell(k)->toolTip(), cellDescription(k));
    }
    // The accessible name is the caption of lbl2 without its final colon; the same goes for edt2
    // and lbl7.
    QCOMPARE(QAccessible::queryAccessibleInterface(control<QLineEdit>("edt1"))->text(QAccessible::Name),
             QStringLiteral("Кол-во оборов в мин."));
    QCOMPARE(QAccessible::queryAccessibleInterface(control<QLineEdit>("edt2"))->text(QAccessible::Name),
             QStringLiteral("R до среднего светодиода (мм)"));
    // The buddy ties each caption to its field.
    QCOMPARE(control<QLabel>("lbl2")->buddy(), control<QLineEdit>("edt1"));
    QCOMPARE(control<QLabel>("lbl7")->buddy(), control<QLineEdit>("edt2"));
}

void MainWindowTest::isCellLitReadsTheBoxOfThatNumber()
{
    cell(8)->setChecked(true);
    cell(280)->setChecked(true);
    QVERIFY(window_->form->isCellLit(8));
    QVERIFY(!window_->form->isCellLit(9));
    QVERIFY(window_->form->isCellLit(280));
    // A number past the last cell throws and does not simply read as unlit.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, window_->form->isCellLit(281));
}

void MainWindowTest::clickShowsBothResultsAndWritesTheFile()
{
    run("1500", "50", {1, 3, 9});
    QCOMPARE(labelText("lbl5"), kWorkedExamplePeriod);
    QCOMPARE(labelText("lbl6"), kWorkedExampleCount);
    QCOMPARE(codeFile(), kWorkedExampleFileBytes);
    QVERIFY(window_->errors.boxes.isEmpty());
}

void MainWindowTest::resultLabelsGrowWithTheirText()
{
    // No cell is ticked here; the two labels are filled all the same.
    run("1500", "50", {});
    for (const char* name : {"lbl5", "lbl6"}) {
        const QLabel* label = control<QLabel>(name);
        QVERIFY2(isMeasuredWithTheLayoutFont(label), qPrintable(wrongFontMessage(label)));
        // At their initial 3 pixels the labels could not show a text such as 407.643312101911, so
        // this holds only if they were resized.
        QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()),
                 qPrintable(QStringLiteral("%1 measured with %2").arg(name, measuredFont(label))));
        QCOMPARE(label->height(), 13);
    }
}

void MainWindowTest::typingAndTickingTriggerNothing()
{
    // Both values are valid, so a run started too early would show up as filled labels or a file.
    typeInto("edt1", "1500");
    typeInto("edt2", "50");
    QTest::mouseClick(cell(5), Qt::LeftButton);
    QVERIFY(cell(5)->isChecked());
    QCOMPARE(labelText("lbl5"), QString());
    QCOMPARE(labelText("lbl6"), QString());
    QCOMPARE(codeFile(), kNoFile);
    QVERIFY(window_->errors.boxes.isEmpty());
}

// Each row gives the single error message expected and what the labels and the file must hold
// afterwards. With runFirst these start from the results of the 3000 and 40 run, otherwise from
// empty labels and no file.
void MainWindowTest::failingRunIsReportedAndKeepsWhatWasDone_data()
{
    QTest::addColumn<bool>("runFirst"); // speed 3000, radius 40, cell 2 ticked
    QTest::addColumn<bool>("directoryInPlaceOfTheFile");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("radius");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("both fields empty, as at start")
        << false << false << "" << "" << "'' is not a valid floating point value." << "" << "" << kNoFile;
    QTest::newRow("speed not a number")
        << false << false << "abc" << "50" << "'abc' is not a valid floating point value." << "" << "" << kNoFile;
    // The division by the speed fails before the radius is read, so the bad "x" is never reported.
    QTest::newRow("zero speed hides a bad radius")
        << false << false << "0" << "x" << "Floating point division by zero." << "" << "" << kNoFile;
    QTest::newRow("zero radius after a run keeps its results")
        << true << false << "1500" << "0" << "Floating point division by zero." << kOtherRunPeriod << kOtherRunCount
        << kOtherRunFile;
    // A comma is not accepted as the decimal separator, in spite of the Russian captions.
    QTest::newRow("radius not a number after a run")
        << true << false << "1500" << "2,5" << "'2,5' is not a valid floating point value." << kOtherRunPeriod
        << kOtherRunCount << kOtherRunFile;
    // The labels show the new run's values, not those of the first: they are set before the file
    // is written, and a failure there does not take them back.
    QTest::newRow("file stage fails after the results are shown")
        << true << true << "1500" << "50" << "File access denied." << kWorkedExamplePeriod << kWorkedExampleCount
        << kNoFile;
}

void MainWindowTest::failingRunIsReportedAndKeepsWhatWasDone()
{
    QFETCH(bool, runFirst);
    QFETCH(bool, directoryInPlaceOfTheFile);
    QFETCH(QString, speed);
    QFETCH(QString, radius);
    QFETCH(QString, message);
    QFETCH(QString, period);
    QFETCH(QString, count);
    QFETCH(QByteArray, file);

    if (runFirst) {
        run("3000", "40", {2});
        QCOMPARE(codeFile(), kOtherRunFile);
    }
    if (directoryInPlaceOfTheFile) {
        // The first run has left a file of this name, and mkdir() fails while it exists.
        QVERIFY(!QFile::exists("input.txt") || QFile::remove("input.txt"));
        // A folder in the file's place makes the writing fail.
        QVERIFY(QDir().mkdir("input.txt"));
    }
    run(speed, radius, {1, 3, 9});

    // Comparing the whole list also shows that one failing run raises exactly one box, titled with
    // the application's title.
    QCOMPARE(window_->errors.boxes, QList<ShownErrorBox>({{LedApplication::instance()->title(), message}}));
    QCOMPARE(labelText("lbl5"), period);
    QCOMPARE(labelText("lbl6"), count);
    QCOMPARE(codeFile(), file);
    // A failed run leaves the user's input in place, so it can be corrected and run again.
    QCOMPARE(control<QLineEdit>("edt1")->text(), speed);
    QVERIFY(cell(9)->isChecked());
}

void MainWindowTest::buttonRunsAnewAfterAnError()
{
    // Both fields are still empty in a new window, so this click fails and shows the first box.
    clickGenerate();
    QCOMPARE(window_->errors.boxes.size(), 1);
    run("1500", "50", {1, 3, 9});
    // Still the one box from the first click: the good run has added none.
    QCOMPARE(window_->errors.boxes.size(), 1);
    QCOMPARE(codeFile(), kWorkedExampleFileBytes);
    QCOMPARE(labelText("lbl6"), kWorkedExampleCount);
}

void MainWindowTest::ctrlReturnRunsTheButtonFromAnywhere_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    QTest::newRow("speed field") << "edt1" << int(Qt::Key_Return);
    QTest::newRow("radius field") << "edt2" << int(Qt::Key_Return);
    QTest::newRow("a cell") << "chk140" << int(Qt::Key_Return);
    QTest::newRow("the button") << "btn1" << int(Qt::Key_Return);
    // The keypad's Enter has a key code of its own, Key_Enter, and so needs its own row.
    QTest::newRow("keypad Enter in a cell") << "chk1" << int(Qt::Key_Enter);
}

void MainWindowTest::ctrlReturnRunsTheButtonFromAnywhere()
{
    QFETCH(QString, focused);
    QFETCH(int, key);
    showActive();
    typeInto("edt1", QStringLiteral("1500"));
    typeInto("edt2", QStringLiteral("50"));
    for (int k : {1, 3, 9}) cell(k)->setChecked(true);
    QWidget* widget = control<QWidget>(focused);
    widget->setFocus();
    // The key goes to the focused widget and not to the button, so the shortcut has to work from
    // there.
    QTest::keyClick(widget, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(labelText("lbl5"), kWorkedExamplePeriod);
    QCOMPARE(labelText("lbl6"), kWorkedExampleCount);
    QCOMPARE(codeFile(), kWorkedExampleFileBytes);
    // The key press must not change the text of the field it was pressed in.
    QCOMPARE(control<QLineEdit>("edt1")->text(), QStringLiteral("1500"));
    QVERIFY(window_->errors.boxes.isEmpty());
    // Its errors are the button's, in the same box.
    typeInto("edt1", QStringLiteral("abc"));
    QTest::keyClick(widget, Qt::Key(key), Qt::ControlModifier);
    // The good run before showed no box, so this one comes from the bad speed.
    QCOMPARE(window_->errors.boxes.size(), 1);
    QCOMPARE(window_->errors.boxes.constFirst().text, QStringLiteral("'abc' is not a valid floating point value."));
}

LED_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
