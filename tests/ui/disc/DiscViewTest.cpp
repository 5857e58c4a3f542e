// Вид диска: opened by F5 when first wanted, following the grid and the
// fields at once, dimming without an error box on a text that is not a
// number, painting the arcs where the model puts them, and saving the picture.

#include "ErrorBoxRecorder.h"
#include "LedTestMain.h"

#include "core/display/DiscSvg.h"
#include "core/firmware/DisplayProgramModel.h"
#include "core/firmware/Boards.h"
#include "core/firmware/DisplayProgram.h"
#include "core/sentences/Catalogue.h"
#include "ui/disc/DiscPainter.h"
#include "ui/disc/DiscPicture.h"
#include "ui/commands/FirmwareDialog.h"
#include "ui/disc/DiscView.h"
#include "ui/drawing/Drawing.h"
#include "ui/window/Unit1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

#include <memory>

using namespace led::ui;

namespace {

QString cellName(int k) { return QStringLiteral("chk%1").arg(k); }

bool isLitColour(QColor colour) { return colour.red() > 200 && colour.green() < 120 && colour.blue() < 120; }

bool isDarkColour(QColor colour) { return colour.red() < 100 && colour.green() < 100 && colour.blue() < 100; }

// The test's one screen: the window at its own place leaves room to its
// right for the view; moved to the middle, it leaves room on neither side.
const QRect kScreen(0, 0, 1680, 1050);

// The grid's boxes on the screen.
QRect gridOnTheScreen(const QWidget* form)
{
    QRect grid;
    for (int k : {1, 7, 274, 280}) {
        const auto* box = form->findChild<QWidget*>(cellName(k));
        if (!box) qFatal("no cell %d", k);
        grid |= QRect(box->mapToGlobal(QPoint(0, 0)), box->size());
    }
    return grid;
}

// Whether a window of frame size fits on form's screen to the left or to
// the right of form, frames not overlapping.
bool roomBeside(const QWidget* form, QSize frame)
{
    const QRect screen = form->screen()->availableGeometry();
    const QRect formFrame = form->frameGeometry();
    return formFrame.left() - screen.left() >= frame.width() || screen.right() - formFrame.right() >= frame.width();
}

bool liesOnTheScreen(const QWidget* view)
{
    return view->screen()->availableGeometry().contains(view->frameGeometry());
}

bool coversTheGrid(const QWidget* view)
{
    return view->frameGeometry().intersects(gridOnTheScreen(view->parentWidget()));
}

QString placeOf(const QWidget* view)
{
    const auto text = [](QRect r) { return QStringLiteral("%1 x %2 at %3, %4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()); };
    return QStringLiteral("the view's frame %1, the screen %2, the grid %3")
        .arg(text(view->frameGeometry()), text(view->screen()->availableGeometry()),
             text(gridOnTheScreen(view->parentWidget())));
}

} // namespace

class DiscViewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void f5OpensTheViewMadeOnlyThenBesideTheWindow();
    void opensOnTheScreenAndBesideTheGridWhereThereIsRoom_data();
    void opensOnTheScreenAndBesideTheGridWhereThereIsRoom();
    void viewReopensWhereTheUserLeftIt();
    void followsATick();
    void followsAFieldEdit();
    void invalidTextDimsTheLastPictureWithoutABox();
    void paintsLitArcsWhereTheModelPutsThem_data();
    void paintsLitArcsWhereTheModelPutsThem();
    void savesThePictureAsSvgOrPng();
    void showsTheDisplayProgramsMeasuredPicture();
    void sharesTheSensorAndDirectionWithTheFirmwareDialog();

private:
    template <typename Widget>
    Widget* control(QObject* parent, const QString& name) const
    {
        auto* widget = parent->findChild<Widget*>(name);
        if (!widget) qFatal("no control %s", qPrintable(name));
        return widget;
    }
    void type(const char* field, const QString& text) { control<QLineEdit>(form_.get(), field)->setText(text); }
    void tick(int k, bool lit = true) { control<QCheckBox>(form_.get(), cellName(k))->setChecked(lit); }
    // The worked example: 1500 rpm, radius 50, cells 1, 3 and 9, and the view open.
    DiscView* openWorkedExample();
    QImage pictureImage(DiscView* view) { return control<DiscPicture>(view, "discPicture")->grab().toImage(); }

    std::unique_ptr<TForm1> form_;
};

void DiscViewTest::init()
{
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void DiscViewTest::cleanup() { form_.reset(); }

DiscView* DiscViewTest::openWorkedExample()
{
    type("edt1", QStringLiteral("1500"));
    type("edt2", QStringLiteral("50"));
    for (int k : {1, 3, 9}) tick(k);
    QTest::keyClick(form_.get(), Qt::Key_F5);
    auto* view = form_->findChild<DiscView*>();
    view->resize(760, 520);
    if (!QTest::qWaitForWindowExposed(view)) qFatal("view not shown");
    return view;
}

void DiscViewTest::f5OpensTheViewMadeOnlyThenBesideTheWindow()
{
    QCOMPARE(form_->findChild<DiscView*>(), nullptr);
    QTest::keyClick(form_.get(), Qt::Key_F5);
    auto* view = form_->findChild<DiscView*>();
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QVERIFY(view->isWindow());
    QVERIFY(!view->isModal());
    QCOMPARE(view->windowTitle(), QStringLiteral("Вид диска"));
    QVERIFY2(roomBeside(form_.get(), view->frameGeometry().size()), "the screen leaves no room beside the window");
    QVERIFY2(liesOnTheScreen(view), qPrintable(placeOf(view)));
    QVERIFY2(!coversTheGrid(view), qPrintable(placeOf(view)));
    // Fields empty as at start-up: nothing to draw yet, and why.
    QCOMPARE(control<QLabel>(view, "discMessage")->text(), QStringLiteral("'' is not a valid floating point value."));
    QVERIFY(!control<QPushButton>(view, "saveImage")->isEnabled());
    // A second F5 brings back the same window.
    view->close();
    QTest::keyClick(form_.get(), Qt::Key_F5);
    QCOMPARE(form_->findChildren<DiscView*>().size(), 1);
    QVERIFY(view->isVisible());
}

void DiscViewTest::opensOnTheScreenAndBesideTheGridWhereThereIsRoom_data()
{
    QTest::addColumn<bool>("inTheMiddle");
    QTest::addColumn<bool>("room");
    QTest::newRow("room to the right") << false << true;
    QTest::newRow("no room on either side") << true << false;
}

void DiscViewTest::opensOnTheScreenAndBesideTheGridWhereThereIsRoom()
{
    QFETCH(bool, inTheMiddle);
    QFETCH(bool, room);
    QCOMPARE(form_->screen()->geometry(), kScreen);
    if (inTheMiddle) {
        form_->move(kScreen.center().x() - form_->frameGeometry().width() / 2, form_->y());
    }
    QTest::keyClick(form_.get(), Qt::Key_F5);
    auto* view = form_->findChild<DiscView*>();
    QVERIFY(view);
    QVERIFY2(QTest::qWaitForWindowExposed(view), "waited for the view to be shown");
    // The row tests what it says only if the screen has room, or none.
    QCOMPARE(roomBeside(form_.get(), view->frameGeometry().size()), room);
    QVERIFY2(liesOnTheScreen(view), qPrintable(placeOf(view)));
    if (room) QVERIFY2(!coversTheGrid(view), qPrintable(placeOf(view)));
}

void DiscViewTest::viewReopensWhereTheUserLeftIt()
{
    QTest::keyClick(form_.get(), Qt::Key_F5);
    auto* view = form_->findChild<DiscView*>();
    QVERIFY(view);
    const QPoint left(30, 40);
    view->move(left);
    QTRY_COMPARE_WITH_TIMEOUT(view->pos(), left, 5000);
    view->close();
    form_->activateWindow();
    QTest::keyClick(form_.get(), Qt::Key_F5);
    QVERIFY(view->isVisible());
    QCOMPARE(view->pos(), left);
}

void DiscViewTest::followsATick()
{
    DiscView* view = openWorkedExample();
    QCOMPARE(view->shownModel()->arcs.size(), std::size_t{3});
    QVERIFY(control<QLabel>(view, "discFigures")->text().contains(QStringLiteral("407 мкс, 3.663°")));
    // Cell 14 closes the second column: cell 9 no longer smears.
    QTest::mouseClick(control<QCheckBox>(form_.get(), cellName(14)), Qt::LeftButton);
    QCOMPARE(view->shownModel()->arcs.size(), std::size_t{4});
    QCOMPARE(view->shownModel()->arcs[2].endMicroseconds, 814.0);
    tick(14, false);
    QCOMPARE(view->shownModel()->arcs[2].endMicroseconds, 1828.0);
}

void DiscViewTest::followsAFieldEdit()
{
    DiscView* view = openWorkedExample();
    tick(280);
    QCOMPARE(control<QLabel>(view, "discWarnings")->text(), QString());
    // Radius 20: only 39.25 columns fit, and column 40 ends past the turn.
    auto* radius = control<QLineEdit>(form_.get(), "edt2");
    radius->selectAll();
    QTest::keyClicks(radius, QStringLiteral("20"));
    QCOMPARE(view->shownModel()->radiusMm, 20.0);
    const QString warnings = control<QLabel>(view, "discWarnings")->text();
    QVERIFY2(warnings.contains(QStringLiteral("помещается лишь 39.25,")), qPrintable(warnings));
    QVERIFY2(warnings.contains(QStringLiteral("47.181 мс")), qPrintable(warnings));
}

void DiscViewTest::invalidTextDimsTheLastPictureWithoutABox()
{
    ErrorBoxRecorder errorBoxes;
    DiscView* view = openWorkedExample();
    auto* picture = control<DiscPicture>(view, "discPicture");
    auto* message = control<QLabel>(view, "discMessage");
    QVERIFY(!picture->isDimmed());
    QVERIFY(message->isHidden());

    type("edt1", QStringLiteral("15x0"));
    QVERIFY(picture->isDimmed());
    QVERIFY(message->isVisible());
    QCOMPARE(message->text(), QStringLiteral("'15x0' is not a valid floating point value."));
    QCOMPARE(view->shownModel()->radiusMm, 50.0); // the last good picture stays
    QCOMPARE(view->shownModel()->arcs.size(), std::size_t{3});
    tick(20); // still followed, still dimmed
    QVERIFY(picture->isDimmed());
    QCOMPARE(errorBoxes.boxes.size(), 0);
    for (QWidget* window : QApplication::topLevelWidgets()) QVERIFY(!qobject_cast<QMessageBox*>(window));

    type("edt1", QStringLiteral("1500"));
    QVERIFY(!picture->isDimmed());
    QVERIFY(message->isHidden());
    QCOMPARE(view->shownModel()->arcs.size(), std::size_t{4});

    // A radius the disc is not drawn for is said in the window's language.
    type("edt2", QStringLiteral("20000"));
    QVERIFY(picture->isDimmed());
    QCOMPARE(message->text(), QStringLiteral("Диск рисуется для радиусов от 0.01 до 10000 мм, а не 20000."));
    QCOMPARE(errorBoxes.boxes.size(), 0);
}

void DiscViewTest::paintsLitArcsWhereTheModelPutsThem_data()
{
    QTest::addColumn<bool>("anticlockwise");
    QTest::addColumn<double>("distanceMm");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<bool>("lit");
    // Cells 1 and 3 light 0 ... 3.663 degrees at 59.6 and 53.2 mm; cell 9
    // 3.663 ... 16.452 degrees at 56.4 mm.
    QTest::newRow("cell 1") << false << 59.6 << 1.8 << true;
    QTest::newRow("cell 3") << false << 53.2 << 1.8 << true;
    QTest::newRow("cell 9 in its column") << false << 56.4 << 6.0 << true;
    QTest::newRow("cell 9 smeared") << false << 56.4 << 14.0 << true;
    QTest::newRow("cell 9 before its column") << false << 56.4 << 359.0 << false;
    QTest::newRow("cell 9 after the smear") << false << 56.4 << 22.0 << false;
    QTest::newRow("cell 1 after its column") << false << 59.6 << 8.0 << false;
    QTest::newRow("unlit row 3") << false << 50.0 << 1.8 << false;
    QTest::newRow("opposite side") << false << 59.6 << 180.0 << false;
    QTest::newRow("anticlockwise cell 9") << true << 56.4 << 350.0 << true;
    QTest::newRow("anticlockwise cell 1") << true << 59.6 << 358.2 << true;
    QTest::newRow("anticlockwise not clockwise") << true << 56.4 << 10.0 << false;
}

void DiscViewTest::paintsLitArcsWhereTheModelPutsThem()
{
    QFETCH(bool, anticlockwise);
    QFETCH(double, distanceMm);
    QFETCH(double, degrees);
    QFETCH(bool, lit);
    DiscView* view = openWorkedExample();
    control<QCheckBox>(view, "anticlockwise")->setChecked(anticlockwise);
    auto* picture = control<DiscPicture>(view, "discPicture");
    const QImage image = pictureImage(view);
    const QPoint point = picture->pointAt(distanceMm, degrees).toPoint();
    const QColor colour = image.pixelColor(point);
    if (lit) {
        QVERIFY2(isLitColour(colour), qPrintable(colour.name()));
    } else {
        QVERIFY2(isDarkColour(colour), qPrintable(colour.name()));
    }
}

void DiscViewTest::savesThePictureAsSvgOrPng()
{
    DiscView* view = openWorkedExample();
    QTemporaryDir folder;
    QString answer;
    const PathAsker previous = view->setPathAsker([&answer](const PathRequest&) { return answer; });
    auto* save = control<QPushButton>(view, "saveImage");

    answer = folder.filePath(QStringLiteral("disc.svg"));
    QTest::mouseClick(save, Qt::LeftButton);
    QFile svg(answer);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QCOMPARE(svg.readAll().toStdString(), led::discSvg(*view->shownModel()));

    answer = folder.filePath(QStringLiteral("disc")); // PNG unless SVG is named
    QTest::mouseClick(save, Qt::LeftButton);
    const QImage png(folder.filePath(QStringLiteral("disc.png")));
    QCOMPARE(png.size(), QSize(800, 800));
    // Cell 9 mid-smear, as the view paints it: the PNG is the same picture.
    const QPoint smear = DiscGeometry(QRectF(0, 0, 800, 800), *view->shownModel()).at(56.4, 14).toPoint();
    QVERIFY2(isLitColour(png.pixelColor(smear)), qPrintable(png.pixelColor(smear).name()));

    answer.clear(); // cancelled: nothing written
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 2);
    view->setPathAsker(previous);
}

void DiscViewTest::showsTheDisplayProgramsMeasuredPicture()
{
    DiscView* view = openWorkedExample();
    auto* program = control<QCheckBox>(view, "displayProgram");
    auto* angle = control<QDoubleSpinBox>(view, "sensorAngle");
    QCOMPARE(program->text(), QStringLiteral("Программа дисплея с датчиком"));
    QCOMPARE(angle->accessibleName(), QStringLiteral("Угол датчика"));
    QVERIFY(!program->isChecked());
    QVERIFY(!angle->isEnabled());

    // Reached by the keyboard after the existing controls.
    control<QPushButton>(view, "saveImage")->setFocus();
    QTest::keyClick(view, Qt::Key_Tab);
    QCOMPARE(view->focusWidget(), program);
    QTest::keyClick(program, Qt::Key_Space);
    QVERIFY(program->isChecked());
    QTest::keyClick(view, Qt::Key_Tab);
    QCOMPARE(view->focusWidget(), angle);
    angle->selectAll();
    QTest::keyClicks(angle, QStringLiteral("90"));
    QCOMPARE(view->shownModel()->figures.sensorAngleDegrees, 90.0);

    // Cell 9's column ends after its own 407.6 us: nothing smears.
    const led::DisplayModel& model = *view->shownModel();
    QCOMPARE(model.arcs.size(), std::size_t{3});
    QCOMPARE(model.figures.drawnColumns, 2);
    QVERIFY(std::abs(model.arcs[2].endMicroseconds - model.arcs[2].startMicroseconds - 40000 * 3.2 / 314) < 1e-6);
    QCOMPARE(control<QLabel>(view, "discWarnings")->text(), QString());
    // Cell 1 from three o'clock on; dark at twelve, and cell 9 no longer past its column.
    auto* picture = control<DiscPicture>(view, "discPicture");
    const QImage image = pictureImage(view);
    QVERIFY(isLitColour(image.pixelColor(picture->pointAt(59.6, 91.8).toPoint())));
    QVERIFY(isDarkColour(image.pixelColor(picture->pointAt(59.6, 1.8).toPoint())));
    QVERIFY(isDarkColour(image.pixelColor(picture->pointAt(56.4, 104.0).toPoint())));

    // Its own warnings: a speed beyond what it shows.
    type("edt1", QStringLiteral("8000"));
    QVERIFY2(control<QLabel>(view, "discWarnings")
                 ->text()
                 .startsWith(QStringLiteral("При 8000 об/мин программа дисплея ничего не покажет")),
             qPrintable(control<QLabel>(view, "discWarnings")->text()));
    // And, for a long bar, the fastest turn it shows: faster ones stay dark.
    type("edt1", QStringLiteral("3000"));
    type("edt2", QStringLiteral("400"));
    QVERIFY2(control<QLabel>(view, "discWarnings")
                 ->text()
                 .contains(QStringLiteral("программа дисплея показывает обороты не быстрее 3822 об/мин")),
             qPrintable(control<QLabel>(view, "discWarnings")->text()));
    // What it refuses to draw is said under the dimmed picture.
    type("edt2", QStringLiteral("-50"));
    QVERIFY(picture->isDimmed());
    QCOMPARE(control<QLabel>(view, "discMessage")->text(),
             QString::fromStdString(led::sentence(led::SentenceKey::DisplayBadRadius, led::Language::Russian)));

    // Unchecked: the code file's run again, cell 9 smeared.
    type("edt1", QStringLiteral("1500"));
    type("edt2", QStringLiteral("50"));
    program->setChecked(false);
    QVERIFY(!angle->isEnabled());
    QCOMPARE(view->shownModel()->arcs[2].endMicroseconds, 1828.0);
}

// The disc view and the firmware dialog (opened by Ctrl+U) show one sensor
// angle and one direction, typed or ticked in either: each shows what the
// other was given, and the picture and the program follow. The disc view
// draws the display program for the board the dialog has chosen.
void DiscViewTest::sharesTheSensorAndDirectionWithTheFirmwareDialog()
{
    DiscView* view = openWorkedExample();
    control<QCheckBox>(view, "displayProgram")->setChecked(true);
    // The grid's keys reach the main window once it is the active one again.
    form_->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), form_.get());
    QTest::keyClick(form_.get(), Qt::Key_U, Qt::ControlModifier);
    auto* dialog = form_->findChild<FirmwareDialog*>();
    QVERIFY(dialog);
    auto* viewAngle = control<QDoubleSpinBox>(view, "sensorAngle");
    auto* viewAnticlockwise = control<QCheckBox>(view, "anticlockwise");
    auto* dialogAngle = control<QDoubleSpinBox>(dialog, "firmwareSensorAngle");
    auto* dialogDirection = control<QComboBox>(dialog, "firmwareDirection");
    QCOMPARE(viewAngle->maximum(), dialogAngle->maximum());
    QCOMPARE(viewAngle->decimals(), dialogAngle->decimals());

    struct Step {
        const char* where; // the window the angle is typed and the direction chosen in
        QString angle;
        bool anticlockwise;
        double degrees;
    };
    const Step steps[] = {
        {"view", "90", false, 90},
        {"dialog", "47.5", true, 47.5},
        {"view", "12.3", true, 12.3},
        {"dialog", "0", false, 0},
    };
    for (const Step& step : steps) {
        const bool inView = QByteArrayView(step.where) == "view";
        QDoubleSpinBox* angle = inView ? viewAngle : dialogAngle;
        angle->setFocus();
        angle->selectAll();
        QTest::keyClicks(angle, step.angle);
        if (inView) {
            viewAnticlockwise->setChecked(step.anticlockwise);
        } else {
            dialogDirection->setCurrentIndex(step.anticlockwise ? 1 : 0);
        }
        const led::Rotation rotation = step.anticlockwise ? led::Rotation::Anticlockwise : led::Rotation::Clockwise;
        QCOMPARE(viewAngle->value(), step.degrees);
        QCOMPARE(dialogAngle->value(), step.degrees);
        QCOMPARE(viewAnticlockwise->isChecked(), step.anticlockwise);
        QCOMPARE(dialogDirection->currentIndex(), step.anticlockwise ? 1 : 0);
        QCOMPARE(view->shownModel()->figures.sensorAngleDegrees, step.degrees);
        QCOMPARE(view->shownModel()->rotation, rotation);
        led::DisplaySettings settings;
        settings.typedRpm = 1500;
        settings.radiusMm = 50;
        settings.sensorAngleDegrees = step.degrees;
        settings.rotation = rotation;
        QCOMPARE(dialog->programText(),
                 QString::fromStdString(led::displayProgramExport(form_->drawing()->pattern(), settings, "display.c")));
    }

    // The Pro Mini at 8 MHz: the disc shows the columns its clock allows.
    led::DisplaySettings slowClock;
    slowClock.clockHz = led::findBoard("pro-mini-3v3")->clockHz;
    const double shortest =
        led::modelDisplayProgram("1500", "50", form_->drawing()->pattern(), led::DecimalSeparator::dot(), slowClock)
            .figures.shortestColumnMicroseconds;
    QVERIFY(view->shownModel()->figures.shortestColumnMicroseconds != shortest);
    control<QComboBox>(dialog, "firmwareBoard")
        ->setCurrentIndex(static_cast<int>(led::findBoard("pro-mini-3v3") - led::boards().data()));
    QCOMPARE(view->shownModel()->figures.shortestColumnMicroseconds, shortest);
}

LED_TEST_MAIN_WITH(DiscViewTest, (TestSettings{.localeFromEnvironment = false, .screens = {kScreen}}))
#include "DiscViewTest.moc"
