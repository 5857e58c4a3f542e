#pragma once
// The grid's context menu and the shortcuts of its commands, which the window
// has no room to show: drawing and editing, loading and saving, the views of
// the display, and the program flashed into the board. Each kind of command
// fills its own section (its own source file), in the order they are added.
// Items with more to say than their name say it in a tooltip.
//
// The actions exist from the start so that their shortcuts work at once; the
// menu, the dialogs and the windows they open are made when first used.

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class QAction;
class QKeySequence;
class QMenu;
class QWidget;

namespace led::ui {

class Drawing;
class LedApplication;
class TypedNumbers;

class GridMenu : public QObject {
    Q_OBJECT

public:
    // window: where the shortcuts work and over which dialogs and views open.
    // The commands work on drawing and numbers; their errors go to
    // application's error box. All four outlive the menu.
    GridMenu(Drawing& drawing, const TypedNumbers& numbers, LedApplication& application, QWidget* window);
    ~GridMenu() override;

    // Shows the context menu at globalPosition (screen coordinates).
    void showMenu(const QPoint& globalPosition);

private:
    // One group of the menu, separated from the next; defined beside the
    // commands they hold (DrawingCommands.cpp, FileCommands.cpp,
    // ViewCommands.cpp, BoardCommands.cpp).
    QList<QAction*> makeDrawingCommands();
    QList<QAction*> makeFileCommands();
    QList<QAction*> makeViewCommands();
    QList<QAction*> makeBoardCommands();

    // A new action of the window, with its shortcut working wherever the
    // focus is in the window (unless the focused field takes the key itself).
    QAction* addCommand(const QString& text, const QList<QKeySequence>& shortcuts = {});
    // While the menu is shown, action reads menuText() where that is not
    // empty, as "Отменить: открыть рисунок"; its own text, which its
    // shortcut and tooltip go by, comes back when the menu closes.
    void nameInMenu(QAction* action, std::function<QString()> menuText);
    void showMenuNames(bool shown);

    Drawing& drawing_;
    const TypedNumbers& numbers_;
    LedApplication& application_;
    QWidget* window_;
    QList<QList<QAction*>> sections_;
    QMenu* menu_ = nullptr;
    struct MenuName {
        QAction* action;
        QString ownText;
        std::function<QString()> menuText;
    };
    QList<MenuName> menuNames_;
};

} // namespace led::ui
