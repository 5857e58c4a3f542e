// The drawing section of the grid's menu: undo and redo, the edits of the
// whole pattern, and text in the dot font. Each edit is one undoable step,
// named after its command.

#include "ui/commands/GridMenu.h"

#include "core/pattern/PatternOperations.h"
#include "ui/app/LabelCaption.h"
#include "ui/commands/FieldKeyGuard.h"
#include "ui/commands/TextDialog.h"
#include "ui/drawing/Drawing.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>

namespace led::ui {

namespace {

using Edit = led::LedPattern (*)(const led::LedPattern&);

// Ignores its pattern; the parameter gives clearing the same signature as the other edits.
led::LedPattern cleared(const led::LedPattern&) { return led::clearedPattern(); }

QKeySequence keys(QKeyCombination combination) { return QKeySequence(combination); }

} // namespace

QList<QAction*> GridMenu::makeDrawingCommands()
{
    Drawing* drawing = &drawing_;
    QWidget* window = window_;
    QList<QAction*> commands;

    QAction* undo = addCommand(labelCaption(led::Label::Undo), {keys(Qt::CTRL | Qt::Key_Z)});
    QAction* redo =
        addCommand(labelCaption(led::Label::Redo), {keys(Qt::CTRL | Qt::Key_Y), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(undo, &QAction::triggered, drawing, &Drawing::undo);
    connect(redo, &QAction::triggered, drawing, &Drawing::redo);
    auto showHistory = [drawing, undo, redo] {
        undo->setEnabled(drawing->canUndo());
        redo->setEnabled(drawing->canRedo());
        undo->setToolTip(drawing->canUndo() ? undo->text() + QStringLiteral(": ") + drawing->undoText() : QString());
        redo->setToolTip(drawing->canRedo() ? redo->text() + QStringLiteral(": ") + drawing->redoText() : QString());
    };
    connect(drawing, &Drawing::historyChanged, undo, showHistory);
    // The signal tells of later changes only, so the first state is set by hand.
    showHistory();
    // In the menu they say what they take back; a step's name starts with a
    // capital, as the commands are named, and follows the colon in lower case.
    const auto stepInMenu = [](const QString& action, const QString& step) {
        // For example, action "A" and step "Bcd" give "A: bcd", and an empty step gives an empty
        // text.
        return step.isEmpty() ? QString() : action + QStringLiteral(": ") + step.left(1).toLower() + step.mid(1);
    };
    nameInMenu(undo, [drawing, stepInMenu] {
        return drawing->canUndo() ? stepInMenu(labelCaption(led::Label::Undo), drawing->undoText()) : QString();
    });
    nameInMenu(redo, [drawing, stepInMenu] {
        return drawing->canRedo() ? stepInMenu(labelCaption(led::Label::Redo), drawing->redoText()) : QString();
    });
    commands << undo << redo;

    // commands is captured by reference because addEdit runs only within this call. The inner
    // lambda outlives it, so it copies what it needs. The same text captions the action and names
    // the undo step.
    auto addEdit = [this, drawing, &commands](const QString& text, QKeySequence shortcut, Edit edit) {
        QAction* action = addCommand(text, {shortcut});
        // The pattern is read when the command is triggered, so the edit works on the drawing as
        // it is then.
        connect(action, &QAction::triggered, drawing,
                [drawing, text, edit] { drawing->apply(edit(drawing->pattern()), text); });
        commands << action;
    };
    addEdit(labelCaption(led::Label::Clear), keys(Qt::CTRL | Qt::Key_Delete), cleared);
    addEdit(labelCaption(led::Label::Invert), keys(Qt::CTRL | Qt::Key_I), led::invertedPattern);
    addEdit(labelCaption(led::Label::ShiftLeft), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Left), led::shiftedLeft);
    addEdit(labelCaption(led::Label::ShiftRight), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Right), led::shiftedRight);
    addEdit(labelCaption(led::Label::ShiftUp), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Up), led::shiftedUp);
    addEdit(labelCaption(led::Label::ShiftDown), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Down), led::shiftedDown);
    addEdit(labelCaption(led::Label::MirrorLeftRight), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_H), led::mirroredLeftRight);
    addEdit(labelCaption(led::Label::FlipTopBottom), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_V), led::flippedTopBottom);

    QAction* text = addCommand(labelCaption(led::Label::TextCommand), {keys(Qt::CTRL | Qt::Key_T)});
    // The lambda is mutable and keeps the dialog between triggers. QPointer turns null if the
    // dialog is deleted, and the next trigger then makes a new one.
    connect(text, &QAction::triggered, window, [window, drawing, dialog = QPointer<TextDialog>()]() mutable {
        if (!dialog) {
            dialog = new TextDialog(window);
            // Connected once for each dialog made; outside the if, each opening would add a
            // connection, and one choice would be applied several times.
            QObject::connect(dialog, &TextDialog::patternChosen, drawing, [drawing](const led::LedPattern& pattern) {
                drawing->apply(pattern, labelCaption(led::Label::TextDialog)); // the step is named as the dialog
            });
        }
        dialog->openOver(drawing->pattern());
    });
    commands << text;

    // A platform may hide shortcuts in context menus unless an action asks for them.
    for (QAction* command : commands) command->setShortcutVisibleInContextMenu(true);
    // Finds only line edits that are direct children of the window, and only those that exist by
    // now; fields made later are not guarded.
    const QList<QLineEdit*> fields = window->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    // With no owner given, KeyOwner::Field applies: a focused field gets the key, and the drawing
    // is left alone.
    new FieldKeyGuard(QList<QWidget*>(fields.begin(), fields.end()), commands, this);
    return commands;
}

} // namespace led::ui
