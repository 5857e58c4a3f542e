// Drawing on the grid with the mouse and the keyboard: strokes, the arrow
// keys, and the undo history of clicks, Spaces and strokes.

#include "LedTestMain.h"

#include "core/pattern/LedPattern.h"
#include "ui/drawing/Drawing.h"
#include "ui/window/CellDescription.h"
#include "ui/window/Unit1.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolTip>
#include <QUndoStack>

#include <memory>
#include <set>

using namespace led::ui;

namespace {

// Drives a TForm1 with synthetic mouse and key events, then checks which grid boxes are ticked and
// what the undo history of its Drawing holds. init() builds a new form for each test, and the
// tests read the grid back through litCells(). A stroke is press(), then moves, then release():
// press() stores the grabbed box and the pointer place that the later calls work from, so it has
// to come first. Tests that depend on keyboard focus or a visible tooltip call showActive() before
// they act. Boxes are found by object name and numbered from 1 down each column of seven.
QString cellName(int k) { return QStringLiteral("chk%1").arg(k); }

} // namespace

// Qt Test runs each private slot as a test, except init(), cleanup() and the _data() slots. A
// _data() slot fills the table for its namesake, which then runs once per row, with a new form for
// each row.
class GridDrawingTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clickWithoutMoveTogglesOnceAsAlways();
    void strokePaintsEveryCellPassedWithThePressedCellsNewState();
    void fastMoveFillsTheCellsBetween_data();
    void fastMoveFillsTheCellsBetween();
    void strokeFromALitCellPaintsDark();
    void strokeLeavingTheGridPaintsOnlyCellsInside();
    void returningToThePressedCellDoesNotClickItAgain();
    void strokeIsOneUndoStep();
    void clicksAndSpacesAreStepsEach();
    void arrowKeysMoveWithinTheGridAndStopAtItsEdges_data();
    void arrowKeysMoveWithinTheGridAndStopAtItsEdges();
    void undoHistoryIsMadeWithTheFirstChange();
    void cellsTellWhereTheMenuIs();

private:
    QCheckBox* cell(int k) const { return form_->findChild<QCheckBox*>(cellName(k)); }
    // Column and row count from 0 while box numbers start at 1: column 3, row 2 is box 3 * 7 + 2 +
    // 1 = 24.
    QCheckBox* cellAt(int column, int row) const { return cell(led::cellAt(column, row)); }
    std::set<int> litCells() const;
    void showActive();

    // The mouse as the window sees it: the pressed box takes every move and
    // the release, wherever the pointer is (Qt's implicit grab).
    void press(QCheckBox* box);
    void moveTo(const QPoint& windowPosition);
    // geometry() is relative to the box's parent, and its centre is used here as a window
    // position.
    void moveOver(QCheckBox* box) { moveTo(box->geometry().center()); }
    void release();

    std::unique_ptr<TForm1> form_;
    // Not owned: it belongs to form_, and is set only from press() to release().
    QCheckBox* grabbed_ = nullptr;
    // Kept because release() has to happen where the last move ended, not where the press was.
    QPoint pointer_; // in the window
};

// Ticks and undo steps cannot carry over from one test, or one data row, to the next.
void GridDrawingTest::init() { form_ = std::make_unique<TForm1>(); }

void GridDrawingTest::cleanup() { form_.reset(); }

// Returns a set, so comparisons do not depend on the order in which a stroke reached the cells.
std::set<int> GridDrawingTest::litCells() const
{
    std::set<int> lit;
    for (int k = 1; k <= led::kCellCount; ++k) {
        if (cell(k)->isChecked()) lit.insert(k);
    }
    return lit;
}

// QApplication::focusWidget() only reports a widget of the active window, so the focus checks need
// the wait to succeed first.
void GridDrawingTest::showActive()
{
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void GridDrawingTest::press(QCheckBox* box)
{
    grabbed_ = box;
    pointer_ = box->geometry().center();
    QTest::mousePress(box, Qt::LeftButton, {}, box->rect().center());
}

void GridDrawingTest::moveTo(const QPoint& windowPosition)
{
    pointer_ = windowPosition;
    // The local point may lie far outside the grabbed box, even at negative coordinates. That is
    // how the stroke learns that the pointer has left the pressed cell.
    const QPoint local = grabbed_->mapFrom(form_.get(), windowPosition);
    // A move changes no button, hence NoButton, while the button still held goes into the buttons
    // argument. Without it the event would look like plain hovering.
    QMouseEvent move(QEvent::MouseMove, local, grabbed_->mapToGlobal(local), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(grabbed_, &move);
}

void GridDrawingTest::release()
{
    // The release goes to the pressed box, but at the pointer's place translated to that box's
    // coordinates.
    QTest::mouseRelease(grabbed_, Qt::LeftButton, {}, grabbed_->mapFrom(form_.get(), pointer_));
    grabbed_ = nullptr;
}

void GridDrawingTest::clickWithoutMoveTogglesOnceAsAlways()
{
    press(cell(9));
    QVERIFY(!cell(9)->isChecked()); // a box toggles on release
    moveTo(cell(9)->geometry().center() + QPoint(3, 2)); // a tremble within the box
    release();
    QCOMPARE(litCells(), std::set<int>({9}));
    // A second, plain click turns the cell dark again, so nothing of the first press lingers.
    QTest::mouseClick(cell(9), Qt::LeftButton);
    QCOMPARE(litCells(), std::set<int>());
}

void GridDrawingTest::strokePaintsEveryCellPassedWithThePressedCellsNewState()
{
    int changes = 0;
    connect(form_->drawing(), &Drawing::patternChanged, this, [&changes] { ++changes; });
    // The pressed cell is dark, so its new state, and with it the whole stroke, is lit.
    press(cellAt(3, 2));
    for (int column = 4; column <= 6; ++column) moveOver(cellAt(column, 2));
    moveOver(cellAt(6, 3));
    release();
    QCOMPARE(litCells(), std::set<int>({led::cellAt(3, 2), led::cellAt(4, 2), led::cellAt(5, 2), led::cellAt(6, 2),
                                        led::cellAt(6, 3)}));
    // One signal per changed cell, the pressed one included: four in row 2 and one in row 3.
    QCOMPARE(changes, 5);
}

void GridDrawingTest::fastMoveFillsTheCellsBetween_data()
{
    QTest::addColumn<QPoint>("from"); // column, row
    QTest::addColumn<QPoint>("to");
    QTest::newRow("along a row") << QPoint(2, 3) << QPoint(30, 3);
    QTest::newRow("down a column") << QPoint(5, 0) << QPoint(5, 6);
    QTest::newRow("shallow slope") << QPoint(2, 1) << QPoint(9, 4);
    // Here the rows are the longer direction: 6 rows against 2 columns, so 7 cells are expected.
    QTest::newRow("steep slope, leftwards") << QPoint(20, 6) << QPoint(18, 0);
    QTest::newRow("across the whole grid") << QPoint(0, 0) << QPoint(39, 6);
}

void GridDrawingTest::fastMoveFillsTheCellsBetween()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    press(cellAt(from.x(), from.y()));
    moveOver(cellAt(to.x(), to.y())); // one move, skipping every cell between
    release();

    // A line without gaps: along its longer direction every step has one
    // cell, and neighbouring cells touch.
    const std::set<int> lit = litCells();
    // For (2, 1) to (9, 4) the distances are 7 columns and 3 rows, so the line is wide and has 1 +
    // 7 = 8 cells.
    const bool wide = std::abs(to.x() - from.x()) >= std::abs(to.y() - from.y());
    const int length = 1 + std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    QCOMPARE(int(lit.size()), length);
    QVERIFY(lit.contains(led::cellAt(from.x(), from.y())));
    QVERIFY(lit.contains(led::cellAt(to.x(), to.y())));
    // Collects the distinct columns of a wide line, or rows of a steep one. When both this set and
    // lit have the expected length, no step is missing and none has two cells.
    std::set<int> steps;
    for (int k : lit) {
        steps.insert(wide ? led::columnOfCell(k) : led::rowOfCell(k));
        bool touches = lit.size() == 1;
        for (int other : lit) {
            const int dc = std::abs(led::columnOfCell(other) - led::columnOfCell(k));
            const int dr = std::abs(led::rowOfCell(other) - led::rowOfCell(k));
            // Diagonal neighbours count as touching, which a sloping line needs.
            touches = touches || (other != k && dc <= 1 && dr <= 1);
        }
        QVERIFY2(touches, qPrintable(cellName(k)));
    }
    QCOMPARE(int(steps.size()), length);
}

void GridDrawingTest::strokeFromALitCellPaintsDark()
{
    for (int column = 0; column < 10; ++column) cellAt(column, 4)->setChecked(true);
    press(cellAt(2, 4));
    moveOver(cellAt(6, 4));
    release();
    std::set<int> expected;
    // The pressed cell was lit, so the stroke darkens columns 2 to 6 and leaves the other five of
    // the ten alone.
    for (int column : {0, 1, 7, 8, 9}) expected.insert(led::cellAt(column, 4));
    QCOMPARE(litCells(), expected);
}

void GridDrawingTest::strokeLeavingTheGridPaintsOnlyCellsInside()
{
    // Cell (0, 4) is missing from the expected set: the pointer passes its row only while outside
    // the grid. Column 0 is painted in rows 3 and 5, where the pointer crosses it on the way out
    // and back in.
    press(cellAt(1, 3));
    moveTo(QPoint(2, cellAt(0, 3)->geometry().center().y())); // left of the grid
    moveTo(QPoint(2, cellAt(0, 5)->geometry().center().y())); // down, still outside
    moveOver(cellAt(2, 5));                                   // and back in
    release();
    QCOMPARE(litCells(), std::set<int>({led::cellAt(1, 3), led::cellAt(0, 3), led::cellAt(0, 5), led::cellAt(1, 5),
                                        led::cellAt(2, 5)}));
}

void GridDrawingTest::returningToThePressedCellDoesNotClickItAgain()
{
    // Boxes 50 and 57 are neighbours in the top row, columns 7 and 8.
    press(cell(50));
    moveOver(cell(57));
    moveOver(cell(50));
    release(); // over the pressed box, which a plain click would toggle here
    QCOMPARE(litCells(), std::set<int>({50, 57}));
    // The box must not stay drawn as pressed once the stroke is over.
    QVERIFY(!cell(50)->isDown());
}

void GridDrawingTest::strokeIsOneUndoStep()
{
    // A click before the stroke gives the history an earlier step, so the first undo can be seen
    // to take back the stroke alone.
    QTest::mouseClick(cell(1), Qt::LeftButton);
    press(cellAt(5, 5));
    moveOver(cellAt(12, 5));
    release();
    const std::set<int> drawn = litCells();
    // The clicked cell plus columns 5 to 12 of the stroke.
    QCOMPARE(int(drawn.size()), 1 + 8);

    Drawing* history = form_->drawing();
    QCOMPARE(history->undoText(), QStringLiteral("Рисование"));
    history->undo();
    QCOMPARE(litCells(), std::set<int>({1}));
    history->redo();
    QCOMPARE(litCells(), drawn);
    history->undo();
    history->undo();
    QCOMPARE(litCells(), std::set<int>());
    QVERIFY(!history->canUndo());
}

void GridDrawingTest::clicksAndSpacesAreStepsEach()
{
    showActive();
    QTest::mouseClick(cell(3), Qt::LeftButton);
    cell(4)->setFocus();
    QTest::keyClick(cell(4), Qt::Key_Space);
    QTest::keyClick(cell(4), Qt::Key_Space);
    QTest::mouseClick(cell(5), Qt::LeftButton);
    QCOMPARE(litCells(), std::set<int>({3, 5}));

    Drawing* history = form_->drawing();
    QCOMPARE(history->undoText(), QStringLiteral("Ячейка 5"));
    // The steps were 3 on, 4 on, 4 off and 5 on. Undoing them from the last leaves these sets in
    // turn.
    const std::vector<std::set<int>> backwards = {{3}, {3, 4}, {3}, {}};
    for (const std::set<int>& expected : backwards) {
        history->undo();
        QCOMPARE(litCells(), expected);
    }
    QVERIFY(!history->canUndo());
    for (int i = 0; i < 4; ++i) history->redo();
    QCOMPARE(litCells(), std::set<int>({3, 5}));
    QVERIFY(!history->canRedo());

    // A new change after an undo drops what could be redone.
    history->undo();
    // The undo took back cell 5, so clicking 6 leaves 3 and 6 lit.
    QTest::mouseClick(cell(6), Qt::LeftButton);
    QVERIFY(!history->canRedo());
    QCOMPARE(litCells(), std::set<int>({3, 6}));
}

// A step down or up changes the number by 1, a step right or left by 7. The edge rows expect the
// focus to stay, as 7 + 1 would land at the top of the next column.
void GridDrawingTest::arrowKeysMoveWithinTheGridAndStopAtItsEdges_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("down the column") << 1 << int(Qt::Key_Down) << 2;
    QTest::newRow("right along the row") << 1 << int(Qt::Key_Right) << 8;
    QTest::newRow("left along the row") << 9 << int(Qt::Key_Left) << 2;
    QTest::newRow("up the column") << 10 << int(Qt::Key_Up) << 9;
    QTest::newRow("top edge") << 1 << int(Qt::Key_Up) << 1;
    QTest::newRow("left edge") << 4 << int(Qt::Key_Left) << 4;
    QTest::newRow("bottom edge, not the next column") << 7 << int(Qt::Key_Down) << 7;
    QTest::newRow("top edge, not the previous column") << 8 << int(Qt::Key_Up) << 8;
    QTest::newRow("right edge") << 280 << int(Qt::Key_Right) << 280;
    QTest::newRow("bottom right corner down") << 280 << int(Qt::Key_Down) << 280;
    // In the tab order the button and both fields follow cell 189, yet Right has to reach 189 + 7
    // = 196.
    QTest::newRow("right past the fields in the tab order") << 189 << int(Qt::Key_Right) << 196;
    // Cell 200 is column 28, row 3, and the first cell of that row is 4. For End below, cell 10 is
    // in row 2, whose last cell is 39 * 7 + 2 + 1 = 276.
    QTest::newRow("home: first cell of the row") << 200 << int(Qt::Key_Home) << 4;
    QTest::newRow("end: last cell of the row") << 10 << int(Qt::Key_End) << 276;
    QTest::newRow("home in the first column") << 3 << int(Qt::Key_Home) << 3;
}

void GridDrawingTest::arrowKeysMoveWithinTheGridAndStopAtItsEdges()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    showActive();
    cell(from)->setFocus();
    QTest::keyClick(cell(from), Qt::Key(key));
    QCOMPARE(QApplication::focusWidget(), cell(to));
    QCOMPARE(litCells(), std::set<int>()); // moving ticks nothing
    // The number pad's arrows move the same way.
    cell(from)->setFocus();
    QTest::keyClick(cell(from), Qt::Key(key), Qt::KeypadModifier);
    QCOMPARE(QApplication::focusWidget(), cell(to));
}

void GridDrawingTest::undoHistoryIsMadeWithTheFirstChange()
{
    // The stack is created lazily, so canUndo() and undo() have to work while there is none.
    QVERIFY(!form_->findChild<QUndoStack*>());
    QVERIFY(!form_->drawing()->canUndo());
    form_->drawing()->undo(); // nothing to undo: nothing happens
    QTest::mouseClick(cell(1), Qt::LeftButton);
    QVERIFY(form_->findChild<QUndoStack*>());
    QCOMPARE(form_->findChild<QUndoStack*>()->undoLimit(), 0); // no limit
}

void GridDrawingTest::cellsTellWhereTheMenuIs()
{
    for (int k : {1, 280}) {
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(cell(k));
        QVERIFY(box->text(QAccessible::Description).endsWith(cellMenuHint()));
        QVERIFY(box->text(QAccessible::Description).contains(QStringLiteral("меню")));
    }
    // The tooltip shows the cell's description with the hint below it.
    showActive();
    // The event is sent by hand, so the test need not wait for the hover delay.
    QHelpEvent help(QEvent::ToolTip, QPoint(8, 8), cell(8)->mapToGlobal(QPoint(8, 8)));
    QApplication::sendEvent(cell(8), &help);
    QCOMPARE(QToolTip::text(), cellDescription(8) + QStringLiteral("\n") + cellMenuHint());
    // The property keeps the bare description; the hint is added only when the tooltip is shown.
    QCOMPARE(cell(8)->toolTip(), cellDescription(8));
}

LED_TEST_MAIN(GridDrawingTest)
#include "GridDrawingTest.moc"
