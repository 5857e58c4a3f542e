#include "ui/commands/FieldKeyGuard.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

namespace led::ui {

FieldKeyGuard::FieldKeyGuard(const QList<QWidget*>& fields, const QList<QAction*>& actions, QObject* parent,
                             KeyOwner owner)
    : QObject(parent), actions_(actions), owner_(owner)
{
    for (QWidget* field : fields) field->installEventFilter(this);
}

bool FieldKeyGuard::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    for (const QAction* action : actions_) {
        if (!action->shortcuts().contains(pressed)) continue;
        if (owner_ == KeyOwner::Field) {
            // Accepted, the override sends the key to the field as a key press.
            key->accept();
        } else {
            // Kept from the field, which would accept it, the override is left
            // unaccepted, and the window's shortcut runs.
            key->ignore();
        }
        return true;
    }
    return false;
}

} // namespace led::ui
