// The drawing and the window's boxes: whatever changes the grid, by a box, a
// command or undo and redo, the boxes, the window's cell look-up and the
// drawing show the same pattern, and every change that starts at a box is
// one step of the history.

#include "LedTestMain.h"

#include "core/pattern/LedPattern.h"
#include "ui/drawing/Drawing.h"
#include "ui/window/Unit1.h"

#include <QCheckBox>

#include <memory>
#include <random>
#include <vector>

using namespace led::ui;

namespace {

QString cellName(int k) { return QStringLiteral("chk%1").arg(k); }

// The history as a user expects it: the patterns before each step, and
// those that redo would bring back.
struct ExpectedHistory {
    led::LedPattern current;
    std::vector<led::LedPattern> past;
    std::vector<led::LedPattern> future;

    void step(const led::LedPattern& next)
    {
        if (next == current) return;
        past.push_back(current);
        future.clear();
        current = next;
    }
    void undo()
    {
        if (past.empty()) return;
        future.push_back(current);
        current = past.back();
        past.pop_back();
    }
    void redo()
    {
        if (future.empty()) return;
        past.push_back(current);
        current = future.back();
        future.pop_back();
    }
};

enum class Action { TickBox, ClickBox, ApplyPattern, Undo, Redo };
constexpr int kActionCount = 5;

} // namespace

class DrawingBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { form_ = std::make_unique<TForm1>(); }
    void cleanup() { form_.reset(); }

    void boxesAndDrawingAgreeAfterRandomEditsAndUndos_data();
    void boxesAndDrawingAgreeAfterRandomEditsAndUndos();

private:
    QCheckBox* box(int k) const { return form_->findChild<QCheckBox*>(cellName(k)); }
    // Fails the test at the first cell where the boxes, isCellLit or the
    // drawing differ from expected.
    void verifyGridShows(const led::LedPattern& expected, int action);

    std::unique_ptr<TForm1> form_;
};

void DrawingBoxesTest::boxesAndDrawingAgreeAfterRandomEditsAndUndos_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("actions");
    // Short sessions with many undos and long ones that build a deep history.
    QTest::newRow("seed 1") << 1u << 400;
    QTest::newRow("seed 2") << 2u << 400;
    QTest::newRow("seed 20240606") << 20240606u << 1500;
}

void DrawingBoxesTest::boxesAndDrawingAgreeAfterRandomEditsAndUndos()
{
    QFETCH(unsigned, seed);
    QFETCH(int, actions);
    std::mt19937 random(seed);
    const auto below = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    Drawing* drawing = form_->drawing();
    ExpectedHistory expected;

    for (int action = 0; action < actions; ++action) {
        const int k = 1 + below(led::kCellCount);
        switch (static_cast<Action>(below(kActionCount))) {
        case Action::TickBox: {
            // As a screen reader or a test sets a box: no click, no key.
            const bool lit = below(2) == 1;
            led::LedPattern next = expected.current;
            next.setLit(k, lit);
            box(k)->setChecked(lit);
            expected.step(next);
            break;
        }
        case Action::ClickBox: {
            led::LedPattern next = expected.current;
            next.setLit(k, !next.isLit(k));
            box(k)->click();
            expected.step(next);
            break;
        }
        case Action::ApplyPattern: {
            led::LedPattern next;
            for (int cell = 1; cell <= led::kCellCount; ++cell) next.setLit(cell, below(4) == 0);
            drawing->apply(next, QStringLiteral("test"));
            expected.step(next);
            break;
        }
        case Action::Undo:
            drawing->undo();
            expected.undo();
            break;
        case Action::Redo:
            drawing->redo();
            expected.redo();
            break;
        }
        verifyGridShows(expected.current, action);
        QCOMPARE(drawing->canUndo(), !expected.past.empty());
        QCOMPARE(drawing->canRedo(), !expected.future.empty());
    }
    // Back to the start, one step at a time.
    while (!expected.past.empty()) {
        drawing->undo();
        expected.undo();
        verifyGridShows(expected.current, actions);
    }
    QVERIFY(!drawing->canUndo());
    verifyGridShows(led::LedPattern(), actions);
}

void DrawingBoxesTest::verifyGridShows(const led::LedPattern& expected, int action)
{
    for (int k = 1; k <= led::kCellCount; ++k) {
        const bool lit = expected.isLit(k);
        const QByteArray where = "after action " + QByteArray::number(action) + ", cell " + QByteArray::number(k);
        QVERIFY2(box(k)->isChecked() == lit, where.constData());
        QVERIFY2(form_->isCellLit(k) == lit, where.constData());
        QVERIFY2(form_->drawing()->pattern().isLit(k) == lit, where.constData());
    }
}

LED_TEST_MAIN(DrawingBoxesTest)
#include "DrawingBoxesTest.moc"
