#pragma once
// The program's one window: the speed and radius fields, the two result
// labels, the 7 × 40 grid of cells that stands for the LED image, and the
// button that runs the Generate command. Controls carry their names as Qt
// object names: lbl2 … lbl8, edt1, edt2, btn1 and chk1 … chk280.

#include "core/GenerateCommand.h"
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

class GridCommands;
class GridUndo;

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

    // The cells as they stand.
    led::LedPattern pattern() const;
    // Puts pattern into the grid as one step of the drawing, which undo takes
    // back; stepName names it for the user (as in "Undo stepName").
    void applyPattern(const led::LedPattern& pattern, const QString& stepName);
    // Every change of the grid, by the user or by applyPattern, step by step.
    GridUndo* drawingHistory() const { return history_; }

signals:
    // A cell changed, by the user or through applyPattern (once per step).
    void patternChanged();
    // The speed or the radius text was edited.
    void inputsEdited();

protected:
    // Over the grid, or on a focused cell by the Menu key or Shift+F10: the
    // grid's commands.
    void contextMenuEvent(QContextMenuEvent* event) override;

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
    void onCellToggled();
    // Sets the cells to pattern without recording a step: for undo and redo.
    void showPattern(const led::LedPattern& pattern);
    // The undo history, painting by dragging over the cells, the arrow keys
    // among them and their tooltips with the menu hint.
    void makeGridDrawable();

    std::unique_ptr<Ui::TForm1> ui;
    // chk1 … chk280 in number order.
    QList<QCheckBox*> cells_;
    GridUndo* history_ = nullptr;
    GridCommands* commands_ = nullptr;
    // Set while applyPattern sets the cells, so that it reports one change.
    bool applyingPattern_ = false;
};
