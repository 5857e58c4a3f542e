/*
 * Collects the sections of commands at construction and turns them into a menu at the first
 * request. Later requests reuse that menu.
 */
#include "ui/GridCommands.h"

#include "ui/Unit1.h"

#include <QAction>
#include <QMenu>

GridCommands::GridCommands(TForm1* window) : QObject(window), window_(window)
{
    // A braced list is evaluated left to right, so this order is also the menu's.
    for (QList<QAction*> section : {makeDrawingCommands(), makePatternFileCommands(), makeDisplayViewCommands()}) {
        if (!section.isEmpty()) sections_.append(section);
    }
}

GridCommands::~GridCommands() = default;

QAction* GridCommands::addCommand(const QString& text, const QList<QKeySequence>& shortcuts)
{
    auto* action = new QAction(text, window_);
    action->setShortcuts(shortcuts);
    action->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only once its action belongs to a widget; the menu may not exist yet.
    window_->addAction(action);
    return action;
}

void GridCommands::showMenu(const QPoint& globalPosition)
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
