// Прошить плату…, the grid's command that makes the display program for the
// board chosen and flashes it: the last group of the grid's menu, saying what
// it does, with Ctrl+U, the upload key of the Arduino IDE. Pressed on a cell
// or in the speed and radius fields (where on X11 Qt would take Ctrl+U to
// clear the line), it opens the firmware dialog on the display program for
// the board chosen, which stays chosen for the next opening, and the fields
// keep what was typed. Run on the offscreen platform and in an X server of
// its own, whose key bindings are X11's.

#include "LedTestMain.h"

#include "core/firmware/Boards.h"
#include "core/firmware/DisplayChoices.h"
#include "ui/commands/FirmwareDialog.h"
#include "ui/drawing/Drawing.h"
#include "ui/window/Unit1.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <memory>

using namespace led::ui;

namespace {

const QKeySequence kUploadKey(Qt::CTRL | Qt::Key_U);

int boardRow(const char* name) { return static_cast<int>(led::findBoard(name) - led::boards().data()); }

} // namespace

class FlashCommandTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuNamesTheCommandInAGroupOfItsOwn();
    void ctrlUOpensTheDisplayProgramForTheBoardChosen_data();
    void ctrlUOpensTheDisplayProgramForTheBoardChosen();

private:
    template <typename Widget>
    Widget* control(QObject* parent, const QString& name) const
    {
        auto* widget = parent->findChild<Widget*>(name);
        if (!widget) qFatal("no control %s", qPrintable(name));
        return widget;
    }
    void showActive(QWidget* window);

    std::unique_ptr<TForm1> form_;
};

void FlashCommandTest::init()
{
    form_ = std::make_unique<TForm1>();
    led::LedPattern pattern;
    for (int k : {1, 3, 9}) pattern.setLit(k, true);
    form_->drawing()->apply(pattern, QStringLiteral("test"));
    showActive(form_.get());
}

void FlashCommandTest::cleanup() { form_.reset(); }

void FlashCommandTest::showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void FlashCommandTest::menuNamesTheCommandInAGroupOfItsOwn()
{
    const QPoint overCell = control<QWidget>(form_.get(), "chk9")->geometry().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, overCell, form_->mapToGlobal(overCell));
    QApplication::sendEvent(form_.get(), &event);
    auto* menu = control<QMenu>(form_.get(), "gridMenu");
    QVERIFY(QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000));

    const QList<QAction*> items = menu->actions();
    QVERIFY(items.size() >= 3);
    QAction* flash = items.last();
    QCOMPARE(flash->text(), QStringLiteral("Прошить плату…"));
    QCOMPARE(flash->shortcuts(), QList<QKeySequence>{kUploadKey});
    QVERIFY(flash->isShortcutVisibleInContextMenu());
    QVERIFY(items[items.size() - 2]->isSeparator());
    QCOMPARE(items[items.size() - 3]->text(), QStringLiteral("Вид диска"));
    // What it does, in more words than its name, shown over the menu.
    QVERIFY(menu->toolTipsVisible());
    QVERIFY(flash->toolTip().contains(QStringLiteral("программу дисплея")));
    QVERIFY(flash->toolTip().contains(QStringLiteral("записать")));
    QCOMPARE(flash->statusTip(), flash->toolTip());
    // A screen reader hears its name and its key.
    QAccessibleInterface* menuItems = QAccessible::queryAccessibleInterface(menu);
    QVERIFY(menuItems);
    QAccessibleInterface* item = menuItems->child(menuItems->childCount() - 1);
    QVERIFY(item);
    QCOMPARE(item->text(QAccessible::Name), QStringLiteral("Прошить плату…"));
    QCOMPARE(QKeySequence(item->text(QAccessible::Accelerator)), kUploadKey);
    menu->close();
}

// Where the focus is when Ctrl+U is pressed, with the text typed there.
void FlashCommandTest::ctrlUOpensTheDisplayProgramForTheBoardChosen_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<bool>("selectAll");
    QTest::newRow("a cell") << "chk9" << false;
    QTest::newRow("the speed field, the cursor at the end") << "edt1" << false;
    QTest::newRow("the radius field, its text selected") << "edt2" << true;
}

void FlashCommandTest::ctrlUOpensTheDisplayProgramForTheBoardChosen()
{
    QFETCH(QString, focused);
    QFETCH(bool, selectAll);
    // In an X server Qt's line edit has Ctrl+U as its own key: the command
    // is tried against it there.
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
        QVERIFY(QKeySequence::keyBindings(QKeySequence::DeleteCompleteLine).contains(kUploadKey));
    }
    auto* speed = control<QLineEdit>(form_.get(), "edt1");
    auto* radius = control<QLineEdit>(form_.get(), "edt2");
    QTest::keyClicks(speed, QStringLiteral("1500"));
    QTest::keyClicks(radius, QStringLiteral("50"));
    auto* place = control<QWidget>(form_.get(), focused);
    place->setFocus();
    if (selectAll) static_cast<QLineEdit*>(place)->selectAll();

    // The first time: the Uno, the default.
    QTest::keyClick(place, Qt::Key_U, Qt::ControlModifier);
    auto* dialog = form_->findChild<FirmwareDialog*>();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    auto* target = control<QComboBox>(dialog, "firmwareTarget");
    auto* board = control<QComboBox>(dialog, "firmwareBoard");
    QCOMPARE(target->currentIndex(), static_cast<int>(led::firmwareTargets().size()));
    QCOMPARE(board->currentIndex(), boardRow("uno"));
    QCOMPARE(speed->text(), QStringLiteral("1500"));
    QCOMPARE(radius->text(), QStringLiteral("50"));
    // The program is made from what was typed, ready to flash.
    auto* flash = control<QPushButton>(dialog, "openFlashDialog");
    QVERIFY(flash->isEnabled());
    QTRY_COMPARE(QApplication::focusWidget(), flash);

    // Another board and another target, then closed: the next Ctrl+U keeps
    // the board and goes back to the display program.
    board->setCurrentIndex(boardRow("nano-old"));
    target->setCurrentIndex(0);
    dialog->close();
    showActive(form_.get());
    place->setFocus();
    QTest::keyClick(place, Qt::Key_U, Qt::ControlModifier);
    QVERIFY(dialog->isVisible());
    QCOMPARE(form_->findChildren<FirmwareDialog*>().size(), 1);
    QCOMPARE(target->currentIndex(), static_cast<int>(led::firmwareTargets().size()));
    QCOMPARE(board->currentIndex(), boardRow("nano-old"));
    QCOMPARE(speed->text(), QStringLiteral("1500"));
    QCOMPARE(radius->text(), QStringLiteral("50"));
}

LED_TEST_MAIN_WITH(FlashCommandTest, (TestSettings{.localeFromEnvironment = false, .screens = {}, .platformFromEnvironment = true}))
#include "FlashCommandTest.moc"
