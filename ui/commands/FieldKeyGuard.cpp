#include "ui/commands/FieldKeyGuard.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

namespace led::ui {

FieldKeyGuard::FieldKeyGuard(const QList<QWidget*>& fields, const QList<QAction*>& actions, QObject* parent)
    : QObject(parent), actions_(actions)
{
    for (QWidget* field : fields) field->installEventFilter(this);
}

bool FieldKeyGuard::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    for (const QAction* action : actions_) {
        if (action->shortcuts().contains(pressed)) {
            // Accepted, the override sends the key to the field as a key press.
            key->accept();
            return true;
        }
    }
    return false;
}

} // namespace led::ui
