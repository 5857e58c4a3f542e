// Вид диска: opened by F5 when first wanted, following the grid and the
// fields at once, dimming without an error box on a text that is not a
// number, painting the arcs where the model puts them, and saving the picture.

#include "ErrorBoxRecorder.h"
#include "LedTestMain.h"

#include "core/display/DiscSvg.h"
#include "ui/disc/DiscPainter.h"
#include "ui/disc/DiscPicture.h"
#include "ui/disc/DiscView.h"
#include "ui/window/Unit1.h"

#include <QApplication>
#include <QCheckBox>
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

} // namespace

class DiscViewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void f5OpensTheViewMadeOnlyThenBesideTheWindow();
    void followsATick();
    void followsAFieldEdit();
    void invalidTextDimsTheLastPictureWithoutABox();
    void paintsLitArcsWhereTheModelPutsThem_data();
    void paintsLitArcsWhereTheModelPutsThem();
    void savesThePictureAsSvgOrPng();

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
    // Beside the window where the screen has room for it, on the screen always.
    const QRect screen = form_->screen()->availableGeometry();
    const QRect frame = form_->frameGeometry();
    if (frame.right() + 8 + view->frameGeometry().width() <= screen.right()) {
        QCOMPARE(view->frameGeometry().left(), frame.right() + 8);
    }
    QVERIFY2(screen.contains(view->geometry().topLeft()), qPrintable(QStringLiteral("%1 %2").arg(screen.width()).arg(view->x())));
    // Fields empty as at start-up: nothing to draw yet, and why.
    QCOMPARE(control<QLabel>(view, "discMessage")->text(), QStringLiteral("'' is not a valid floating point value."));
    QVERIFY(!control<QPushButton>(view, "saveImage")->isEnabled());
    // A second F5 brings back the same window.
    view->close();
    QTest::keyClick(form_.get(), Qt::Key_F5);
    QCOMPARE(form_->findChildren<DiscView*>().size(), 1);
    QVERIFY(view->isVisible());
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
    const DiscView::PathAsker previous =
        DiscView::setPathAsker([&answer](QWidget*, const QString&, const QString&) { return answer; });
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
    DiscView::setPathAsker(previous);
}

LED_TEST_MAIN(DiscViewTest)
#include "DiscViewTest.moc"
