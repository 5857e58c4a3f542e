#include "ui/commands/GridMenu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace led::ui {

GridMenu::GridMenu(Drawing& drawing, const TypedNumbers& numbers, LedApplication& application, QWidget* window)
    : QObject(window), drawing_(drawing), numbers_(numbers), application_(application), window_(window)
{
    for (QList<QAction*> section : {makeDrawingCommands(), makeFileCommands(), makeViewCommands()}) {
        if (!section.isEmpty()) sections_.append(section);
    }
}

GridMenu::~GridMenu() = default;

QAction* GridMenu::addCommand(const QString& text, const QList<QKeySequence>& shortcuts)
{
    auto* action = new QAction(text, window_);
    action->setShortcuts(shortcuts);
    action->setShortcutContext(Qt::WindowShortcut);
    window_->addAction(action);
    return action;
}

void GridMenu::showMenu(const QPoint& globalPosition)
{
    if (sections_.isEmpty()) return;
    if (!menu_) {
        menu_ = new QMenu(window_);
        menu_->setObjectName(QStringLiteral("gridMenu"));
        for (const QList<QAction*>& section : sections_) {
            if (!menu_->isEmpty()) menu_->addSeparator();
            menu_->addActions(section);
        }
    }
    menu_->popup(globalPosition);
}

} // namespace led::ui
