// The drawing section of the grid's menu: undo and redo, the edits of the
// whole pattern, and text in the dot font. Each edit is one undoable step,
// named after its command.

#include "ui/commands/GridMenu.h"

#include "core/pattern/PatternOperations.h"
#include "ui/commands/FieldKeyGuard.h"
#include "ui/commands/TextDialog.h"
#include "ui/drawing/Drawing.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>

namespace led::ui {

namespace {

using Edit = led::LedPattern (*)(const led::LedPattern&);

led::LedPattern cleared(const led::LedPattern&) { return led::clearedPattern(); }

QKeySequence keys(QKeyCombination combination) { return QKeySequence(combination); }

} // namespace

QList<QAction*> GridMenu::makeDrawingCommands()
{
    Drawing* drawing = &drawing_;
    QWidget* window = window_;
    QList<QAction*> commands;

    QAction* undo = addCommand(QStringLiteral("Отменить"), {keys(Qt::CTRL | Qt::Key_Z)});
    QAction* redo =
        addCommand(QStringLiteral("Повторить"), {keys(Qt::CTRL | Qt::Key_Y), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(undo, &QAction::triggered, drawing, &Drawing::undo);
    connect(redo, &QAction::triggered, drawing, &Drawing::redo);
    auto showHistory = [drawing, undo, redo] {
        undo->setEnabled(drawing->canUndo());
        redo->setEnabled(drawing->canRedo());
        undo->setToolTip(drawing->canUndo() ? QStringLiteral("Отменить: ") + drawing->undoText() : QString());
        redo->setToolTip(drawing->canRedo() ? QStringLiteral("Повторить: ") + drawing->redoText() : QString());
    };
    connect(drawing, &Drawing::historyChanged, undo, showHistory);
    showHistory();
    commands << undo << redo;

    auto addEdit = [this, drawing, &commands](const QString& text, QKeySequence shortcut, Edit edit) {
        QAction* action = addCommand(text, {shortcut});
        connect(action, &QAction::triggered, drawing,
                [drawing, text, edit] { drawing->apply(edit(drawing->pattern()), text); });
        commands << action;
    };
    addEdit(QStringLiteral("Очистить"), keys(Qt::CTRL | Qt::Key_Delete), cleared);
    addEdit(QStringLiteral("Инвертировать"), keys(Qt::CTRL | Qt::Key_I), led::invertedPattern);
    addEdit(QStringLiteral("Сдвинуть влево"), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Left), led::shiftedLeft);
    addEdit(QStringLiteral("Сдвинуть вправо"), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Right), led::shiftedRight);
    addEdit(QStringLiteral("Сдвинуть вверх"), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Up), led::shiftedUp);
    addEdit(QStringLiteral("Сдвинуть вниз"), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Down), led::shiftedDown);
    addEdit(QStringLiteral("Отразить по горизонтали"), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_H), led::mirroredLeftRight);
    addEdit(QStringLiteral("Отразить по вертикали"), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_V), led::flippedTopBottom);

    QAction* text = addCommand(QStringLiteral("Текст…"), {keys(Qt::CTRL | Qt::Key_T)});
    connect(text, &QAction::triggered, window, [window, drawing, dialog = QPointer<TextDialog>()]() mutable {
        if (!dialog) {
            dialog = new TextDialog(window);
            QObject::connect(dialog, &TextDialog::patternChosen, drawing, [drawing](const led::LedPattern& pattern) {
                drawing->apply(pattern, QStringLiteral("Текст"));
            });
        }
        dialog->openOver(drawing->pattern());
    });
    commands << text;

    for (QAction* command : commands) command->setShortcutVisibleInContextMenu(true);
    const QList<QLineEdit*> fields = window->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    new FieldKeyGuard(QList<QWidget*>(fields.begin(), fields.end()), commands, this);
    return commands;
}

} // namespace led::ui
