// The drawing commands of the grid's menu: each edit and its undo and redo,
// their shortcuts (and that the text fields keep theirs), and the text
// dialog.

#include "LedTestMain.h"

#include "core/pattern/PatternOperations.h"
#include "core/pattern/TextLayout.h"
#include "ui/commands/TextDialog.h"
#include "ui/drawing/Drawing.h"
#include "ui/drawing/PatternPicture.h"
#include "ui/window/Unit1.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <memory>
#include <set>

using namespace led::ui;

namespace {

// The object name of a cell's check box in the form, "chk12" for cell 12; cell() finds the box by
// it.
QString cellName(int k) { return QStringLiteral("chk%1").arg(k); }

// A few cells at the edges and inside, so that every edit changes them and
// the shifts drop some.
const std::set<int> kSample = {1, 7, 8, 50, 140, 274, 280};

// Lights the given cells in a pattern that starts with none lit. The tests build their expected
// patterns with it and compare whole patterns, so a cell lit by mistake fails them too.
led::LedPattern patternOf(const std::set<int>& cells)
{
    led::LedPattern pattern;
    for (int k : cells) pattern.setLit(k, true);
    return pattern;
}

using Edit = led::LedPattern (*)(const led::LedPattern&);

// Takes a pattern it ignores, so that clearing has the same signature as the other edits and fits
// the table's Edit column.
led::LedPattern cleared(const led::LedPattern&) { return led::clearedPattern(); }

} // namespace

// Stands outside the unnamed namespace because the macro specializes a template of Qt's, which has
// to be done at namespace scope there.
Q_DECLARE_METATYPE(Edit)

class DrawingCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuListsTheDrawingCommandsWithTheirShortcuts();
    void eachEditIsOneStepThatUndoAndRedoTakeBackAndForth_data();
    void eachEditIsOneStepThatUndoAndRedoTakeBackAndForth();
    void editThatChangesNothingIsNoStep();
    void undoAndRedoAreDisabledWhenThereIsNothingToDo();
    void shortcutsWorkFromTheGridAndTheButton();
    void textFieldsKeepTheirKeys();
    void textDialogIsMadeWhenFirstUsed();
    void textDialogShowsTheResultAndNotesAsTyped();
    void textDialogReplacesOrAddsAsOneStep();
    void cancelledTextDialogChangesNothing();

private:
    QCheckBox* cell(int k) const { return form_->findChild<QCheckBox*>(cellName(k)); }
    QAction* command(const QString& text) const;
    void showActive();
    // Goes through the drawing's own apply, so the cells set here are an undo step named "test".
    // Tests that count steps back have to allow for it.
    void setCells(const std::set<int>& cells) { form_->drawing()->apply(patternOf(cells), QStringLiteral("test")); }
    TextDialog* openTextDialog();

    std::unique_ptr<TForm1> form_;
};

// Qt Test calls this before each test function and each table row, so every one starts with an
// unlit grid, no undo steps and no text dialog made yet.
void DrawingCommandsTest::init() { form_ = std::make_unique<TForm1>(); }

// Destroys the form before the next init. Otherwise the assignment there would build the new form
// while the old one still lived.
void DrawingCommandsTest::cleanup() { form_.reset(); }

// Finds a command by its full caption among the form's actions, so the text must match to the
// character, with "…" as a single character.
QAction* DrawingCommandsTest::command(const QString& text) const
{
    for (QAction* action : form_->actions()) {
        if (action->text() == text) return action;
    }
    // Ends the whole test program with the missing caption, which is why callers use the result
    // without a null check.
    qFatal("no command %s", qPrintable(text));
}

void DrawingCommandsTest::showActive()
{
    form_->show();
    form_->activateWindow();
    // Keyboard focus and shortcuts belong to the active window, so tests that send keys must wait
    // for this first.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

// Gives the dialog once it is on screen, or null. The command has to return while the dialog is
// open; the callers go on to type into it and close it themselves.
TextDialog* DrawingCommandsTest::openTextDialog()
{
    command(QStringLiteral("Текст…"))->trigger();
    auto* dialog = form_->findChild<TextDialog*>();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

void DrawingCommandsTest::menuListsTheDrawingCommandsWithTheirShortcuts()
{
    showActive();
    // The menu is made on the first request, so none may exist before the event is sent.
    QVERIFY(!form_->findChild<QMenu*>());
    const QPoint overCell = cell(9)->geometry().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, overCell, form_->mapToGlobal(overCell));
    QApplication::sendEvent(form_.get(), &event);
    auto* menu = form_->findChild<QMenu*>(QStringLiteral("gridMenu"));
    QVERIFY(menu);

    const QList<std::pair<QString, QString>> expected = {
        {"Отменить", "Ctrl+Z"},
        {"Повторить", "Ctrl+Y; Ctrl+Shift+Z"},
        {"Очистить", "Ctrl+Del"},
        {"Инвертировать", "Ctrl+I"},
        {"Сдвинуть влево", "Ctrl+Shift+Left"},
        {"Сдвинуть вправо", "Ctrl+Shift+Right"},
        {"Сдвинуть вверх", "Ctrl+Shift+Up"},
        {"Сдвинуть вниз", "Ctrl+Shift+Down"},
        {"Отразить по горизонтали", "Ctrl+Shift+H"},
        {"Отразить по вертикали", "Ctrl+Shift+V"},
        {"Текст…", "Ctrl+T"},
    };
    const QList<QAction*> shown = menu->actions();
    // The menu may go on after these eleven entries; the check also keeps the index below within
    // the list.
    QVERIFY(shown.size() >= expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(shown[i]->text(), expected[i].first);
        // A command with two shortcuts gives both in order, joined by "; ", as in "Ctrl+Y;
        // Ctrl+Shift+Z".
        QCOMPARE(QKeySequence::listToString(shown[i]->shortcuts()), expected[i].second);
        QVERIFY(shown[i]->isShortcutVisibleInContextMenu());
    }
    menu->close();
}

// Pairs a command's caption with the core function that computes the expected pattern. The
// explicit Edit gives each value exactly the column's type.
void DrawingCommandsTest::eachEditIsOneStepThatUndoAndRedoTakeBackAndForth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Edit>("edit");
    QTest::newRow("clear") << "Очистить" << Edit(cleared);
    QTest::newRow("invert") << "Инвертировать" << Edit(led::invertedPattern);
    QTest::newRow("shift left") << "Сдвинуть влево" << Edit(led::shiftedLeft);
    QTest::newRow("shift right") << "Сдвинуть вправо" << Edit(led::shiftedRight);
    QTest::newRow("shift up") << "Сдвинуть вверх" << Edit(led::shiftedUp);
    QTest::newRow("shift down") << "Сдвинуть вниз" << Edit(led::shiftedDown);
    QTest::newRow("mirror left-right") << "Отразить по горизонтали" << Edit(led::mirroredLeftRight);
    QTest::newRow("flip top-bottom") << "Отразить по вертикали" << Edit(led::flippedTopBottom);
}

void DrawingCommandsTest::eachEditIsOneStepThatUndoAndRedoTakeBackAndForth()
{
    QFETCH(QString, text);
    QFETCH(Edit, edit);
    setCells(kSample);
    int changes = 0;
    // Connected after the sample is set, so the sample's own change is not counted.
    connect(form_->drawing(), &Drawing::patternChanged, this, [&changes] { ++changes; });

    command(text)->trigger();
    const led::LedPattern edited = edit(patternOf(kSample));
    QCOMPARE(form_->drawing()->pattern(), edited);
    QCOMPARE(changes, 1);
    // The step bears the command's caption, which the undo command then shows in its tool tip.
    QCOMPARE(form_->drawing()->undoText(), text);

    command(QStringLiteral("Отменить"))->trigger();
    QCOMPARE(form_->drawing()->pattern(), patternOf(kSample));
    command(QStringLiteral("Повторить"))->trigger();
    QCOMPARE(form_->drawing()->pattern(), edited);
    // One signal each for the edit, the undo and the redo.
    QCOMPARE(changes, 3);
    // Twice back: the edit, then the sample's own step.
    command(QStringLiteral("Отменить"))->trigger();
    command(QStringLiteral("Отменить"))->trigger();
    // Two steps back reach the empty grid only if the edit was a single step; had it been two, the
    // second undo would stop at the sample.
    QCOMPARE(form_->drawing()->pattern(), led::LedPattern());
}

// On an unlit grid, clearing and shifting give the same unlit pattern, so neither may leave a step
// that undo would seem to do nothing for.
void DrawingCommandsTest::editThatChangesNothingIsNoStep()
{
    command(QStringLiteral("Очистить"))->trigger();
    command(QStringLiteral("Сдвинуть вниз"))->trigger();
    QVERIFY(!form_->drawing()->canUndo());
}

void DrawingCommandsTest::undoAndRedoAreDisabledWhenThereIsNothingToDo()
{
    QAction* undo = command(QStringLiteral("Отменить"));
    QAction* redo = command(QStringLiteral("Повторить"));
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    // A click on a cell is a step of its own, named after the cell. Undoing it moves that name
    // from the undo tool tip to the redo one.
    QTest::mouseClick(cell(12), Qt::LeftButton);
    QVERIFY(undo->isEnabled());
    QCOMPARE(undo->toolTip(), QStringLiteral("Отменить: Ячейка 12"));
    undo->trigger();
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());
    QCOMPARE(redo->toolTip(), QStringLiteral("Повторить: Ячейка 12"));
}

void DrawingCommandsTest::shortcutsWorkFromTheGridAndTheButton()
{
    showActive();
    cell(8)->setFocus();
    QTest::keyClick(cell(8), Qt::Key_Space);
    // Cell 8 is the top of column 2. One column to the right adds 7 and gives 15; one row down
    // then adds 1 and gives 16.
    QTest::keyClick(cell(8), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(form_->drawing()->pattern(), patternOf({15}));
    QTest::keyClick(cell(8), Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(form_->drawing()->pattern(), patternOf({16}));
    QTest::keyClick(cell(8), Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(form_->drawing()->pattern(), led::invertedPattern(patternOf({16})));

    auto* button = form_->findChild<QPushButton*>(QStringLiteral("btn1"));
    button->setFocus();
    // The same history, now with the focus on the button: undo takes back the inversion, and redo
    // with Ctrl+Shift+Z brings it back.
    QTest::keyClick(button, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form_->drawing()->pattern(), patternOf({16}));
    QTest::keyClick(button, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(form_->drawing()->pattern(), led::invertedPattern(patternOf({16})));
    QTest::keyClick(button, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(form_->drawing()->pattern(), led::LedPattern());
    // Two undos take back the clearing and then the inversion, leaving cell 16; Ctrl+Y redoes the
    // inversion.
    QTest::keyClick(button, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(button, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(button, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(form_->drawing()->pattern(), led::invertedPattern(patternOf({16})));
}

void DrawingCommandsTest::textFieldsKeepTheirKeys()
{
    showActive();
    // The lit cell is the witness: a key that got past the field to the drawing would undo it,
    // move it, invert it or clear it.
    setCells({50});
    for (const char* name : {"edt1", "edt2"}) {
        auto* field = form_->findChild<QLineEdit*>(name);
        field->setFocus();
        QTest::keyClicks(field, "1500");
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier); // undoes the typing
        QCOMPARE(field->text(), QString());
        QTest::keyClick(field, Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        // Whatever the redo keys put back into the field, the text now ends in the word "34",
        // which the next key selects.
        QTest::keyClicks(field, "12 34");
        QTest::keyClick(field, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier); // selects the word
        QCOMPARE(field->selectedText(), QStringLiteral("34"));
        // The remaining Ctrl+Shift shortcuts of the drawing commands; Left has just been shown to
        // select a word instead.
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_H, Qt::Key_V}) {
            QTest::keyClick(field, key, Qt::ControlModifier | Qt::ShiftModifier);
        }
        QTest::keyClick(field, Qt::Key_I, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_T, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(form_->drawing()->pattern(), patternOf({50}));
        // Since the dialog is made on first use, its absence proves that Ctrl+T did not reach the
        // command.
        QVERIFY(!form_->findChild<TextDialog*>());
        field->clear();
    }
}

void DrawingCommandsTest::textDialogIsMadeWhenFirstUsed()
{
    QVERIFY(!form_->findChild<TextDialog*>());
    TextDialog* first = openTextDialog();
    QVERIFY(first);
    first->reject();
    // Closing hides the dialog without deleting it, and the next use shows the same one again.
    QCOMPARE(openTextDialog(), first);
}

void DrawingCommandsTest::textDialogShowsTheResultAndNotesAsTyped()
{
    TextDialog* dialog = openTextDialog();
    QVERIFY(dialog);
    auto* text = dialog->findChild<QLineEdit*>(QStringLiteral("text"));
    auto* column = dialog->findChild<QSpinBox*>(QStringLiteral("column"));
    auto* preview = dialog->findChild<PatternPicture*>(QStringLiteral("preview"));
    auto* note = dialog->findChild<QLabel*>(QStringLiteral("note"));
    QCOMPARE(column->minimum(), 1);
    QCOMPARE(column->maximum(), 40);

    QTest::keyClicks(text, "HI");
    column->setValue(3);
    // The field counts columns from 1 and renderText from 0, so column 3 is offset 2. That leaves
    // 40 - 2 = 38 columns, of which "HI" takes 11.
    QCOMPARE(preview->pattern(), led::renderText("HI", 2).pattern);
    QCOMPARE(note->text(), QStringLiteral("Столбцов: 11 из 38."));

    text->setText(QStringLiteral("HELLO WORLD"));
    column->setValue(1);
    // Text that is too wide is still drawn as far as it goes, while the note gives the 63 columns
    // it needs, the 40 there are and the letters left out.
    QCOMPARE(preview->pattern(), led::renderText("HELLO WORLD", 0).pattern);
    QCOMPARE(note->text(),
             QStringLiteral("Текст шире сетки: нужно столбцов — 63, до края — 40; не поместилось: «ORLD»."));

    text->setText(QStringLiteral("Ωж☺Ω"));
    // A sign the font lacks still takes up columns, and the note names it once even when it occurs
    // twice, as "Ω" does here.
    QCOMPARE(note->text(), QStringLiteral("Столбцов: 23 из 40. Нет знака для «Ω», «☺»: вместо него рамка."));
    dialog->reject();
}

void DrawingCommandsTest::textDialogReplacesOrAddsAsOneStep()
{
    // The last cell, in column 40, lies far from a two-letter text at column 1, so it tells
    // replacing from adding.
    setCells({280});
    TextDialog* dialog = openTextDialog();
    QVERIFY(dialog);
    dialog->findChild<QLineEdit*>(QStringLiteral("text"))->setText(QStringLiteral("Ёж"));
    QVERIFY(dialog->findChild<QRadioButton*>(QStringLiteral("replace"))->isChecked());
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    const led::LedPattern text = led::renderText("Ёж", 0).pattern;
    QCOMPARE(form_->drawing()->pattern(), text);
    // The step's name is the command's caption without the "…".
    QCOMPARE(form_->drawing()->undoText(), QStringLiteral("Текст"));

    form_->drawing()->undo();
    QCOMPARE(form_->drawing()->pattern(), patternOf({280}));

    dialog = openTextDialog();
    dialog->findChild<QRadioButton*>(QStringLiteral("add"))->setChecked(true);
    // The reopened dialog still holds "Ёж", as nothing types it again. With adding chosen, the
    // preview shows the text together with what the drawing holds now, not the text alone.
    QCOMPARE(dialog->findChild<PatternPicture*>(QStringLiteral("preview"))->pattern(),
             led::litInEither(text, patternOf({280})));
    // Return in the text field accepts the dialog, as the OK button did above.
    QTest::keyClick(dialog->findChild<QLineEdit*>(QStringLiteral("text")), Qt::Key_Return);
    QCOMPARE(form_->drawing()->pattern(), led::litInEither(text, patternOf({280})));
    form_->drawing()->undo();
    QCOMPARE(form_->drawing()->pattern(), patternOf({280}));
    form_->drawing()->redo();
    QCOMPARE(form_->drawing()->pattern(), led::litInEither(text, patternOf({280})));
}

void DrawingCommandsTest::cancelledTextDialogChangesNothing()
{
    setCells({3});
    TextDialog* dialog = openTextDialog();
    QVERIFY(dialog);
    dialog->findChild<QLineEdit*>(QStringLiteral("text"))->setText(QStringLiteral("ABC"));
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(form_->drawing()->pattern(), patternOf({3}));
    // The latest step is still the one from setCells, so cancelling added none, not even one that
    // leaves the pattern as it was.
    QCOMPARE(form_->drawing()->undoText(), QStringLiteral("test"));
}

LED_TEST_MAIN(DrawingCommandsTest)
#include "DrawingCommandsTest.moc"
