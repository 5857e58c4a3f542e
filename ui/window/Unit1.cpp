#include "ui/window/Unit1.h"

#include "ui_Unit1.h"

#include "core/display/DisplayModel.h"
#include "core/display/DisplayWarningText.h"
#include "core/Errors.h"
#include "core/pattern/LedPattern.h"
#include "ui/app/LabelCaption.h"
#include "ui/app/LedApplication.h"
#include "ui/app/WindowFont.h"
#include "ui/commands/GridMenu.h"
#include "ui/drawing/Drawing.h"
#include "ui/window/CellDescription.h"
#include "ui/window/CellStroke.h"
#include "ui/window/CellToolTip.h"
#include "ui/window/GridCell.h"
#include "ui/window/GridNavigation.h"
#include "ui/drawing/TypedNumbers.h"
#include "ui/window/WarningLine.h"
#include "ui/window/WindowAccessibility.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>

#include <stdexcept>

namespace led::ui {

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

// Runs Generate from anywhere in the window, as in editors that build with
// Ctrl+Return; the keypad's Enter too.
const QList<QKeySequence> kGenerateKeys = {QKeySequence(Qt::CTRL | Qt::Key_Return),
                                           QKeySequence(Qt::CTRL | Qt::Key_Enter)};

// The last cell before btn1, edt1 and edt2 in the tab order; the rest of the
// grid follows them.
constexpr int kLastCellBeforeFields = 189;

QString cellName(int k) { return QStringLiteral("chk") + QString::number(k); }

// The window's title and captions, which the web page shows too: the core's
// labels, as they have always read.
void showCaptions(QWidget& form, Ui::TForm1& ui)
{
    form.setWindowTitle(labelCaption(led::Label::WindowTitle));
    ui.lbl2->setText(labelCaption(led::Label::SpeedField));
    ui.lbl7->setText(labelCaption(led::Label::RadiusField));
    ui.lbl3->setText(labelCaption(led::Label::PointPeriod));
    ui.lbl4->setText(labelCaption(led::Label::PointCount));
    ui.btn1->setText(labelCaption(led::Label::Generate));
    ui.lbl8->setText(labelCaption(led::Label::Credit));
}

QString withoutTrailingColon(const QString& caption)
{
    return caption.endsWith(u':') ? caption.chopped(1) : caption;
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>()), application_(*LedApplication::instance()),
      drawing_(new Drawing(this))
{
    ui->setupUi(this);
    showCaptions(*this, *ui);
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
    connect(ui->btn1, &QPushButton::clicked, this, [this] { application_.runEventHandler([this] { btn1Click(); }); });
    numbers_ = new TypedNumbers(ui->edt1, ui->edt2, this);
    connect(drawing_, &Drawing::patternChanged, this, &TForm1::showDrawing);
    makeGridDrawable();
    gridMenu_ = new GridMenu(*drawing_, *numbers_, application_, this);
    warningLine_ = new WarningLine(this);
    addGenerateShortcut();
}

TForm1::~TForm1() = default;

std::string TForm1::readSpeedText() { return ui->edt1->text().toStdString(); }

std::string TForm1::readRadiusText() { return ui->edt2->text().toStdString(); }

void TForm1::showPointPeriod(const std::string& text)
{
    fitLabelToText(ui->lbl5, text);
    nameResultByCaption(ui->lbl5, ui->lbl3);
}

void TForm1::showPointCount(const std::string& text)
{
    fitLabelToText(ui->lbl6, text);
    nameResultByCaption(ui->lbl6, ui->lbl4);
    // The count is the second and last result the command shows: the
    // warnings go with both, as a failed run leaves both as they were.
    showWarningsOfTheRun();
}

void TForm1::showWarningsOfTheRun()
{
    QStringList warnings;
    try {
        const led::DisplayModel model = led::modelCodeRun(readSpeedText(), readRadiusText(), drawing_->pattern(),
                                                          application_.decimalSeparator());
        for (const std::string& warning : led::warningTexts(model, led::Language::Russian,
                                                            application_.decimalSeparator())) {
            warnings.append(QString::fromStdString(warning));
        }
    } catch (const led::Exception&) {
        // Only a column delay beyond the code file's number gets here; the
        // command reports it itself where a column closing needs it, and
        // the line must not say that all is well.
        warningLine_->showUnjudged();
        return;
    }
    warningLine_->showWarnings(warnings);
}

bool TForm1::isCellLit(int k)
{
    const auto* box = findChild<QCheckBox*>(cellName(k), Qt::FindDirectChildrenOnly);
    if (!box) throw std::out_of_range("no cell " + std::to_string(k));
    return box->isChecked();
}

void TForm1::showDrawing()
{
    const led::LedPattern& pattern = drawing_->pattern();
    showingDrawing_ = true;
    for (int k = 1; k <= led::kCellCount; ++k) cell(k)->setChecked(pattern.isLit(k));
    showingDrawing_ = false;
}

void TForm1::contextMenuEvent(QContextMenuEvent* event)
{
    const bool byKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    const QWidget* target = byKeyboard ? focusWidget() : childAt(event->pos());
    if (!isGridCell(target)) {
        QWidget::contextMenuEvent(event);
        return;
    }
    // From the keyboard the menu opens at the cell it acts on, wherever the
    // mouse pointer happens to be.
    gridMenu_->showMenu(byKeyboard ? target->mapToGlobal(target->rect().center()) : event->globalPos());
    event->accept();
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    // Shift+F10 is the context menu key of keyboards without a Menu key; Qt
    // makes no context menu event of it on X11. The cells leave it to the
    // window, as every key they do not use.
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    QWidget* focused = focusWidget();
    if (!shiftF10 || !focused) {
        QWidget::keyPressEvent(event);
        return;
    }
    const QPoint centre = focused->rect().center();
    const QPoint globalCentre = focused->mapToGlobal(centre);
    if (isGridCell(focused)) {
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, focused->mapTo(this, centre), globalCentre);
        contextMenuEvent(&menuEvent);
    } else {
        // A field's own menu, as the Menu key opens it.
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, centre, globalCentre);
        QCoreApplication::sendEvent(focused, &menuEvent);
    }
    event->accept();
}

void TForm1::addGenerateShortcut()
{
    auto* generate = new QAction(ui->btn1->text(), this);
    generate->setObjectName(QStringLiteral("generateShortcut"));
    generate->setShortcuts(kGenerateKeys);
    generate->setShortcutContext(Qt::WindowShortcut);
    // The button's own click, so that the run is the button's in every way.
    connect(generate, &QAction::triggered, ui->btn1, &QPushButton::click);
    addAction(generate);
}

QCheckBox* TForm1::cell(int k) const { return cells_.at(k - 1); }

bool TForm1::isGridCell(const QWidget* widget) const
{
    return widget && widget->parentWidget() == this && qobject_cast<const QCheckBox*>(widget) &&
           widget->objectName().startsWith(QLatin1String("chk"));
}

void TForm1::onCellToggled(int k, bool lit)
{
    if (showingDrawing_) return;
    // A click or a Space is a step of its own; a stroke's cells become part
    // of the step the stroke keeps open.
    drawing_->setCellLit(k, lit, kClickStepName + QLatin1Char(' ') + QString::number(k));
}

void TForm1::makeGridDrawable()
{
    auto* stroke = new CellStroke(cells_, this);
    connect(stroke, &CellStroke::strokeStarted, drawing_, &Drawing::openStep);
    connect(stroke, &CellStroke::strokeFinished, drawing_, [this] { drawing_->closeStep(kStrokeStepName); });
    new GridNavigation(cells_, this);
    new CellToolTip(cells_, this);
}

void TForm1::btn1Click() { led::GenerateCommand(application_.decimalSeparator()).run(*this); }

QList<QCheckBox*> TForm1::createCellGrid()
{
    QList<QCheckBox*> cells;
    cells.reserve(led::kCellCount);
    // One text for every cell, shared rather than worded 280 times.
    const QString hint = cellHint();
    for (int k = 1; k <= led::kCellCount; ++k) {
        auto* cell = new GridCell(this);
        cell->setObjectName(cellName(k));
        const QPoint offset(kCellStep * led::columnOfCell(k), kCellStep * led::rowOfCell(k));
        cell->setGeometry(QRect(kFirstCellPosition + offset, kCellSize));
        const QString description = cellDescription(k);
        cell->setAccessibleName(description);
        cell->setAccessibleDescription(hint);
        cell->setToolTip(description);
        connect(cell, &QCheckBox::toggled, this, [this, k](bool lit) { onCellToggled(k, lit); });
        cells.append(cell);
    }
    return cells;
}

void TForm1::orderTabStops(const QList<QCheckBox*>& cells)
{
    QList<QWidget*> order(cells.begin(), cells.begin() + kLastCellBeforeFields);
    order.append({ui->btn1, ui->edt1, ui->edt2});
    order.append(QList<QWidget*>(cells.begin() + kLastCellBeforeFields, cells.end()));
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
    label->resize(label->sizeHint().width(), label->height());
}

} // namespace led::ui
