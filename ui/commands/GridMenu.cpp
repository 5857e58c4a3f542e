/*
 * Builds the commands of the grid's context menu when it is constructed and the popup itself on
 * the first showMenu. The constructor collects the non-empty sections in order, and showMenu later
 * turns them into groups of the menu. Some actions carry a second text for the menu, put on just
 * before the popup appears and taken off when it hides.
 */
#include "ui/commands/GridMenu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <utility>

namespace led::ui {

GridMenu::GridMenu(Drawing& drawing, const TypedNumbers& numbers, LedApplication& application, QWidget* window)
    : QObject(window), drawing_(drawing), numbers_(numbers), application_(application), window_(window)
{
    for (QList<QAction*> section : {makeDrawingCommands(), makeFileCommands(), makeViewCommands(), makeBoardCommands()}) {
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

void GridMenu::nameInMenu(QAction* action, std::function<QString()> menuText)
{
    // The action's text is stored as it is now, so it must be final before this call.
    menuNames_.append({action, action->text(), std::move(menuText)});
}

void GridMenu::showMenuNames(bool shown)
{
    for (const MenuName& name : std::as_const(menuNames_)) {
        const QString menuText = shown ? name.menuText() : QString();
        name.action->setText(menuText.isEmpty() ? name.ownText : menuText);
    }
}

void GridMenu::showMenu(const QPoint& globalPosition)
{
    if (sections_.isEmpty()) return;
    if (!menu_) {
        menu_ = new QMenu(window_);
        menu_->setObjectName(QStringLiteral("gridMenu"));
        menu_->setToolTipsVisible(true);
        for (const QList<QAction*>& section : sections_) {
            // The menu is empty only before the first section, so separators stand between
            // sections and never at the top.
            if (!menu_->isEmpty()) menu_->addSeparator();
            menu_->addActions(section);
        }
        // popup() returns at once, so the actions' own texts come back on this signal and not
        // after the call.
        connect(menu_, &QMenu::aboutToHide, this, [this] { showMenuNames(false); });
    }
    showMenuNames(true);
    menu_->popup(globalPosition);
}

} // namespace led::ui
