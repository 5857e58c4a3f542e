/*
 * Builds the window, passes text between its fields and the Generate command, and turns changes of
 * the check boxes into undo steps. The boxes themselves hold the drawing: pattern() reads it from
 * them and showPattern writes it back. A toggle by the user reaches onCellToggled, which records a
 * step at once unless a stroke has one open; then the stroke's end records it. Undo and redo write
 * through showPattern, which keeps onCellToggled quiet, so they do not record themselves.
 */
#include "ui/Unit1.h"

#include "ui_Unit1.h"

#include "core/pattern/LedPattern.h"
#include "ui/CellDescription.h"
#include "ui/CellStroke.h"
#include "ui/CellToolTip.h"
#include "ui/GridCommands.h"
#include "ui/GridNavigation.h"
#include "ui/GridUndo.h"
#include "ui/LedApplication.h"
#include "ui/WindowAccessibility.h"
#include "ui/WindowFont.h"

#include <QCheckBox>
#include <QContextMenuEvent>

#include <stdexcept>

namespace {

// Where the window opens on the screen.
constexpr QPoint kWindowPosition{254, 125};
// The window's outer size is 695 x 389; on X11 the frame is the window
// manager's, so the client area is that less a Windows 10 frame (8 pixels at
// the sides and the bottom, 31 at the top), which holds every control.
constexpr QSize kClientSize{679, 350};

// The grid: the top-left cell's box, the step between neighbouring boxes
// (one pixel less than a box, so neighbours overlap by one pixel), and the
// size of each box.
constexpr QPoint kFirstCellPosition{16, 184};
constexpr int kCellStep = 16;
constexpr QSize kCellSize{17, 17};

// The names of the steps the user makes on the cells themselves, for undo.
const QString kClickStepName = QStringLiteral("Ячейка");
const QString kStrokeStepName = QStringLiteral("Рисование");

// The last cell before btn1, edt1 and edt2 in the tab order; the rest of the
// grid follows them.
constexpr int kLastCellBeforeFields = 189;

QString cellName(int k) { return QStringLiteral("chk") + QString::number(k); }

// Removes one colon at most; nameResultByCaption adds its own ": ", which would otherwise double
// it.
QString withoutTrailingColon(const QString& caption)
{
    return caption.endsWith(u':') ? caption.chopped(1) : caption;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>())
{
    ui->setupUi(this);
    setFont(windowFont());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    move(kWindowPosition);
    resize(kClientSize);
    setMinimumSize(kClientSize);
    exposeAsWindow(this);
    cells_ = createCellGrid();
    orderTabStops(cells_);
    nameFieldsByTheirLabels();
    nameResultByCaption(ui->lbl5, ui->lbl3);
    nameResultByCaption(ui->lbl6, ui->lbl4);
    connect(ui->btn1, &QPushButton::clicked, this,
            [this] { LedApplication::instance()->runEventHandler([this] { btn1Click(); }); });
    connect(ui->edt1, &QLineEdit::textChanged, this, &TForm1::inputsEdited);
    connect(ui->edt2, &QLineEdit::textChanged, this, &TForm1::inputsEdited);
    // Needs cells_ filled, since pattern() reads every cell for the history's first state.
    // GridCommands is made afterwards, when drawingHistory() is no longer null.
    makeGridDrawable();
    commands_ = new GridCommands(this);
}

TForm1::~TForm1() = default;

std::string TForm1::readSpeedText() { return ui->edt1->text().toStdString(); }

std::string TForm1::readRadiusText() { return ui->edt2->text().toStdString(); }

void TForm1::showPointPeriod(const std::string& text)
{
    fitLabelToText(ui->lbl5, text);
    // Must follow the new text, because the name is built from what the label shows now.
    nameResultByCaption(ui->lbl5, ui->lbl3);
}

void TForm1::showPointCount(const std::string& text)
{
    fitLabelToText(ui->lbl6, text);
    nameResultByCaption(ui->lbl6, ui->lbl4);
}

bool TForm1::isCellLit(int k)
{
    // The lookup goes by object name, so a k without a box, such as 0 or 281, ends in the
    // exception below; cell() indexes the list instead and needs k from 1 to 280.
    const auto* box = findChild<QCheckBox*>(cellName(k), Qt::FindDirectChildrenOnly);
    if (!box) throw std::out_of_range("no cell " + std::to_string(k));
    return box->isChecked();
}

led::LedPattern TForm1::pattern() const
{
    led::LedPattern result;
    for (int k = 1; k <= led::kCellCount; ++k) result.setLit(k, cell(k)->isChecked());
    return result;
}

void TForm1::applyPattern(const led::LedPattern& pattern, const QString& stepName)
{
    // An unchanged grid adds no step to the history and emits no patternChanged.
    if (pattern == this->pattern()) return;
    showPattern(pattern);
    history_->record(pattern, stepName);
}

void TForm1::showPattern(const led::LedPattern& pattern)
{
    applyingPattern_ = true;
    // setChecked emits toggled at once for each box that changes, so the flag has to stay set for
    // the whole loop; listeners then hear one patternChanged instead of up to 280.
    for (int k = 1; k <= led::kCellCount; ++k) cell(k)->setChecked(pattern.isLit(k));
    applyingPattern_ = false;
    emit patternChanged();
}

void TForm1::contextMenuEvent(QContextMenuEvent* event)
{
    const bool byKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    // A menu asked for by key belongs to the focused cell, wherever the pointer is. Either call
    // may give null, which isGridCell answers with false.
    const QWidget* target = byKeyboard ? focusWidget() : childAt(event->pos());
    if (!isGridCell(target)) {
        QWidget::contextMenuEvent(event);
        return;
    }
    commands_->showMenu(event->globalPos());
    event->accept();
}

QCheckBox* TForm1::cell(int k) const { return cells_.at(k - 1); }

bool TForm1::isGridCell(const QWidget* widget) const
{
    return widget && widget->parentWidget() == this && qobject_cast<const QCheckBox*>(widget) &&
           widget->objectName().startsWith(QLatin1String("chk"));
}

void TForm1::onCellToggled()
{
    if (applyingPattern_) return;
    emit patternChanged();
    // A click or a Space is a step of its own; a stroke's cells wait for its end.
    if (!history_->isStepOpen()) {
        // The list counts from 0 and the cells from 1: chk17 is found at index 16 and its step is
        // named "Ячейка 17".
        const auto* toggled = qobject_cast<const QCheckBox*>(sender());
        const QString number = toggled ? QString::number(cells_.indexOf(toggled) + 1) : QString();
        history_->record(pattern(), kClickStepName + QLatin1Char(' ') + number);
    }
}

void TForm1::makeGridDrawable()
{
    history_ = new GridUndo(pattern(), [this](const led::LedPattern& shown) { showPattern(shown); }, this);
    auto* stroke = new CellStroke(cells_, this);
    connect(stroke, &CellStroke::strokeStarted, history_, &GridUndo::openStep);
    // The pattern is read when the stroke finishes, so a drag across five cells is recorded with
    // all five in one step.
    connect(stroke, &CellStroke::strokeFinished, this, [this] { history_->closeStep(pattern(), kStrokeStepName); });
    new GridNavigation(cells_, this);
    new CellToolTip(cells_, this);
}

// The separator is fetched at each click, so a locale change while the program runs counts from
// the next click.
void TForm1::btn1Click() { led::GenerateCommand(LedApplication::instance()->decimalSeparator()).run(*this); }

QList<QCheckBox*> TForm1::createCellGrid()
{
    QList<QCheckBox*> cells;
    cells.reserve(led::kCellCount);
    for (int k = 1; k <= led::kCellCount; ++k) {
        auto* cell = new QCheckBox(this);
        cell->setObjectName(cellName(k));
        // Columns and rows count from 0: column 39, row 6 is placed at (640, 280) and its box ends
        // at 657 by 297, inside the client area.
        const QPoint offset(kCellStep * led::columnOfCell(k), kCellStep * led::rowOfCell(k));
        cell->setGeometry(QRect(kFirstCellPosition + offset, kCellSize));
        const QString description = cellDescription(k);
        cell->setAccessibleName(description);
        cell->setAccessibleDescription(cellHint());
        cell->setToolTip(description);
        connect(cell, &QCheckBox::toggled, this, &TForm1::onCellToggled);
        cells.append(cell);
    }
    return cells;
}

void TForm1::orderTabStops(const QList<QCheckBox*>& cells)
{
    QList<QWidget*> order(cells.begin(), cells.begin() + kLastCellBeforeFields);
    order.append({ui->btn1, ui->edt1, ui->edt2});
    order.append(QList<QWidget*>(cells.begin() + kLastCellBeforeFields, cells.end()));
    // setTabOrder links two widgets, so the whole order is chained pair by pair: chk189 leads to
    // btn1, then edt1, edt2 and chk190.
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void TForm1::nameFieldsByTheirLabels()
{
    for (QLabel* label : {ui->lbl2, ui->lbl7}) label->buddy()->setAccessibleName(withoutTrailingColon(label->text()));
}

void TForm1::nameResultByCaption(QLabel* result, const QLabel* caption)
{
    const QString name = withoutTrailingColon(caption->text());
    result->setAccessibleName(result->text().isEmpty() ? name : name + QStringLiteral(": ") + result->text());
}

void TForm1::fitLabelToText(QLabel* label, const std::string& text)
{
    label->setText(QString::fromStdString(text));
    // Only the width follows the text; the label keeps its place and height.
    label->resize(label->sizeHint().width(), label->height());
}
