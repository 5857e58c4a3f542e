#pragma once
// The program's one window: the speed and radius fields, the two result
// labels, the 7 × 40 grid of cells that stands for the LED image, and the
// button that runs the Generate command. Controls carry their names as Qt
// object names: lbl2 … lbl8, edt1, edt2, btn1 and chk1 … chk280.

#include "core/GenerateCommand.h"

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

    std::unique_ptr<Ui::TForm1> ui;
};
