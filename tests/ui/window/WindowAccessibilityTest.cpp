// What a screen reader finds in the window beyond the names of the controls:
// the window itself, the result labels read with their captions, cells
// described without repeating their names; and a window that cannot be
// shrunk over its controls. A new result is announced by the change of the
// label's accessible name (QWidget::setAccessibleName sends NameChanged),
// which the offscreen platform, having no accessibility bridge, never sends.

#include "ErrorBoxRecorder.h"
#include "FreshWindow.h"
#include "LedTestMain.h"

#include "ui/window/CellDescription.h"
#include "ui/window/Unit1.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

using namespace led::ui;

namespace {

QString accessibleName(QObject* object) { return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name); }

} // namespace

class WindowAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowIsExposedAsAWindow();
    void resultLabelsAreNamedByTheirCaptions();
    void aFailedRunLeavesTheNamedResults();
    void cellDescriptionDoesNotRepeatItsName_data();
    void cellDescriptionDoesNotRepeatItsName();
    void windowCannotBeMadeSmallerThanItsControls();

private:
    template <typename Widget> Widget* control(const char* name) const
    {
        auto* widget = window_->form->findChild<Widget*>(QString::fromLatin1(name));
        if (!widget) qFatal("no control %s", name);
        return widget;
    }
    void generateWith(const QString& speed, const QString& radius);

    std::unique_ptr<FreshWindow> window_;
};

void WindowAccessibilityTest::init()
{
    // The button writes input.txt into the current folder: a fresh one each time.
    window_ = std::make_unique<FreshWindow>();
    QVERIFY(window_->isReady());
    window_->form->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_->form.get()));
}

void WindowAccessibilityTest::cleanup()
{
    window_.reset();
}

void WindowAccessibilityTest::generateWith(const QString& speed, const QString& radius)
{
    control<QLineEdit>("edt1")->setText(speed);
    control<QLineEdit>("edt2")->setText(radius);
    QTest::mouseClick(control<QPushButton>("btn1"), Qt::LeftButton);
}

void WindowAccessibilityTest::windowIsExposedAsAWindow()
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(window_->form.get());
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), window_->form->windowTitle());
    // Only this window: a plain panel keeps Qt's own role.
    QWidget panel;
    QCOMPARE(QAccessible::queryAccessibleInterface(&panel)->role(), QAccessible::Client);
}

void WindowAccessibilityTest::resultLabelsAreNamedByTheirCaptions()
{
    auto* period = control<QLabel>("lbl5");
    auto* count = control<QLabel>("lbl6");
    QCOMPARE(accessibleName(period), QStringLiteral("Таймаут между рядами"));
    QCOMPARE(accessibleName(count), QStringLiteral("Количество точек по окружности"));

    generateWith(QStringLiteral("1500"), QStringLiteral("50"));
    QCOMPARE(period->text(), QStringLiteral("407.643312101911"));
    QCOMPARE(accessibleName(period), QStringLiteral("Таймаут между рядами: 407.643312101911"));
    QCOMPARE(accessibleName(count), QStringLiteral("Количество точек по окружности: 98.125"));

    generateWith(QStringLiteral("3000"), QStringLiteral("40"));
    QCOMPARE(accessibleName(period), QStringLiteral("Таймаут между рядами: 254.777070063694"));
    QCOMPARE(accessibleName(count), QStringLiteral("Количество точек по окружности: 78.5"));
}

void WindowAccessibilityTest::aFailedRunLeavesTheNamedResults()
{
    ErrorBoxRecorder errors;
    generateWith(QStringLiteral("1500"), QStringLiteral("50"));
    generateWith(QStringLiteral("abc"), QStringLiteral("50"));
    QCOMPARE(errors.boxes.size(), 1);
    QCOMPARE(accessibleName(control<QLabel>("lbl5")), QStringLiteral("Таймаут между рядами: 407.643312101911"));
    QCOMPARE(accessibleName(control<QLabel>("lbl6")), QStringLiteral("Количество точек по окружности: 98.125"));
}

void WindowAccessibilityTest::cellDescriptionDoesNotRepeatItsName_data()
{
    QTest::addColumn<int>("k");
    for (int k : {1, 7, 8, 189, 190, 280}) QTest::newRow(qPrintable(QStringLiteral("chk%1").arg(k))) << k;
}

void WindowAccessibilityTest::cellDescriptionDoesNotRepeatItsName()
{
    QFETCH(int, k);
    QAccessibleInterface* cell =
        QAccessible::queryAccessibleInterface(window_->form->findChild<QCheckBox*>(QStringLiteral("chk%1").arg(k)));
    const QString name = cell->text(QAccessible::Name);
    const QString description = cell->text(QAccessible::Description);
    QCOMPARE(name, cellDescription(k));
    QVERIFY(!description.isEmpty());
    QVERIFY2(!description.contains(name) && !name.contains(description), qPrintable(description));
}

void WindowAccessibilityTest::windowCannotBeMadeSmallerThanItsControls()
{
    QRect controls;
    for (const QWidget* child : window_->form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        controls |= child->geometry();
    }
    const QSize least = window_->form->minimumSize();
    QVERIFY2(QRect(QPoint(0, 0), least).contains(controls),
             qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));
    window_->form->resize(1, 1);
    QVERIFY(window_->form->width() >= controls.right() + 1);
    QVERIFY(window_->form->height() >= controls.bottom() + 1);
    // The window opens at that size, holding every control with the margin the layout gives it.
    QCOMPARE(window_->form->size(), least);
}

LED_TEST_MAIN(WindowAccessibilityTest)
#include "WindowAccessibilityTest.moc"
