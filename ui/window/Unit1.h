#pragma once
// The program's one window: the speed and radius fields, the two result
// labels, the 7 × 40 grid of cells that stands for the LED image, and the
// button that runs the Generate command. Controls carry their names as Qt
// object names: lbl2 … lbl8, edt1, edt2, btn1 and chk1 … chk280.

#include "host/GenerateCommand.h"
#include "core/pattern/LedPattern.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <string>

QT_BEGIN_NAMESPACE
namespace Ui {
class TForm1;
}
class QCheckBox;
class QLabel;
QT_END_NAMESPACE

namespace led::ui {

class Drawing;
class GridMenu;
class LedApplication;
class TypedNumbers;
class WarningLine;

class TForm1 : public QWidget, public led::MainWindowView {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    std::string readSpeedText() override;
    std::string readRadiusText() override;
    void showPointPeriod(const std::string& text) override;
    void showPointCount(const std::string& text) override;
    // The state of the check box named "chk" followed by k.
    bool isCellLit(int k) override;

    // The drawing the grid shows; every change of a cell goes through it.
    Drawing* drawing() const { return drawing_; }

protected:
    // Over the grid, or on a focused cell by the Menu key or Shift+F10: the
    // grid's commands.
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Shift+F10, the Menu key of keyboards without one: on a focused cell the
    // grid's commands, on a field its own menu.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Runs the Generate command with this window and the locale's decimal
    // separator. Its errors are left to the application's error reporting,
    // through which the button's clicks are dispatched.
    void btn1Click();

    // Makes the boxes chk1 … chk280 and returns them in that order.
    QList<QCheckBox*> createCellGrid();
    // cells: the boxes in number order.
    void orderTabStops(const QList<QCheckBox*>& cells);
    void nameFieldsByTheirLabels();
    // A screen reader reads a result with its caption ("Таймаут между
    // рядами: 407.643312101911"), and hears of each new value through the
    // name's change.
    static void nameResultByCaption(QLabel* result, const QLabel* caption);
    static void fitLabelToText(QLabel* label, const std::string& text);
    QCheckBox* cell(int k) const;
    bool isGridCell(const QWidget* widget) const;
    // A box was ticked or cleared by the user or a test: the drawing follows.
    void onCellToggled(int k, bool lit);
    // Sets the boxes to the drawing's pattern.
    void showDrawing();
    // The display's warnings for the numbers just shown and the grid, beside
    // the results.
    void showWarningsOfTheRun();
    // Painting by dragging over the cells, the arrow keys among them and
    // their tooltips with the menu hint.
    void makeGridDrawable();
    // Ctrl+Return (and Ctrl+Enter) press the button from anywhere in the window.
    void addGenerateShortcut();

    std::unique_ptr<Ui::TForm1> ui;
    // The window is where the program's objects are put together; it takes
    // the application's error guard and decimal separator from here.
    LedApplication& application_;
    Drawing* drawing_;
    TypedNumbers* numbers_ = nullptr;
    // chk1 … chk280 in number order.
    QList<QCheckBox*> cells_;
    GridMenu* gridMenu_ = nullptr;
    WarningLine* warningLine_ = nullptr;
    // Set while the boxes are set to the drawing, so that they do not report
    // back to it.
    bool showingDrawing_ = false;
};

} // namespace led::ui
