// The drawing section of the grid's menu: undo and redo, the edits of the
// whole pattern, and text in the dot font. Each edit is one undoable step,
// named after its command.

#include "ui/GridCommands.h"

#include "core/pattern/PatternOperations.h"
#include "ui/FieldKeyGuard.h"
#include "ui/GridUndo.h"
#include "ui/TextDialog.h"
#include "ui/Unit1.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>

namespace {

using Edit = led::LedPattern (*)(const led::LedPattern&);

// Ignores its argument, which is there only to match Edit, so that clearing goes through addEdit
// like the other edits.
led::LedPattern cleared(const led::LedPattern&) { return led::clearedPattern(); }

QKeySequence keys(QKeyCombination combination) { return QKeySequence(combination); }

} // namespace

QList<QAction*> GridCommands::makeDrawingCommands()
{
    TForm1* window = window_;
    GridUndo* history = window->drawingHistory();
    QList<QAction*> commands;

    QAction* undo = addCommand(QStringLiteral("Отменить"), {keys(Qt::CTRL | Qt::Key_Z)});
    QAction* redo =
        addCommand(QStringLiteral("Повторить"), {keys(Qt::CTRL | Qt::Key_Y), keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(undo, &QAction::triggered, history, &GridUndo::undo);
    connect(redo, &QAction::triggered, history, &GridUndo::redo);
    // Captured by value because it runs long after this function returns, on each stateChanged.
    // After an inversion the undo tooltip reads "Отменить: Инвертировать"; with nothing to undo it
    // is set empty, and QAction falls back to its own text.
    auto showHistory = [history, undo, redo] {
        undo->setEnabled(history->canUndo());
        redo->setEnabled(history->canRedo());
        undo->setToolTip(history->canUndo() ? QStringLiteral("Отменить: ") + history->undoText() : QString());
        redo->setToolTip(history->canRedo() ? QStringLiteral("Повторить: ") + history->redoText() : QString());
    };
    connect(history, &GridUndo::stateChanged, undo, showHistory);
    // No signal has come yet, and a new QAction is enabled, so without this call both would look
    // usable on an empty history.
    showHistory();
    commands << undo << redo;

    // The reference to commands is good only while this function runs, which is enough for addEdit
    // itself. The inner lambda runs later and so holds copies of window, text and edit. It reads
    // the pattern when triggered, so the edit applies to the grid as it stands then.
    auto addEdit = [this, window, &commands](const QString& text, QKeySequence shortcut, Edit edit) {
        QAction* action = addCommand(text, {shortcut});
        connect(action, &QAction::triggered, window, [window, text, edit] {
            window->applyPattern(edit(window->pattern()), text);
        });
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
    // The lambda keeps the dialog between triggers, hence mutable. QPointer turns null if the
    // dialog is destroyed, and the next trigger then makes another. patternChosen is connected
    // only on creation; connecting at each opening would apply one choice several times.
    connect(text, &QAction::triggered, window, [window, dialog = QPointer<TextDialog>()]() mutable {
        if (!dialog) {
            dialog = new TextDialog(window);
            QObject::connect(dialog, &TextDialog::patternChosen, window, [window](const led::LedPattern& pattern) {
                window->applyPattern(pattern, QStringLiteral("Текст"));
            });
        }
        dialog->openOver(window->pattern());
    });
    commands << text;

    // Some platforms hide shortcuts in context menus by default, and this menu is where the user
    // can learn them.
    for (QAction* command : commands) command->setShortcutVisibleInContextMenu(true);
    // Finds only line edits that already exist as direct children of the window, so they must be
    // created before the GridCommands object.
    const QList<QLineEdit*> fields = window->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    new FieldKeyGuard(QList<QWidget*>(fields.begin(), fields.end()), commands, this);
    return commands;
}
