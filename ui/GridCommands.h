#pragma once
// The commands of the grid that the window has no room to show: drawing and
// editing, loading and saving, and the views of the display. They live in
// the grid's context menu and in keyboard shortcuts; each kind of command
// fills its own section (its own source file), in the order they are added.
//
// The actions exist from the start so that their shortcuts work at once; the
// menu, the dialogs and the windows they open are made when first used.

#include <QList>
#include <QObject>
#include <QPoint>

class QAction;
class QMenu;
class TForm1;

class GridCommands : public QObject {
    Q_OBJECT

public:
    explicit GridCommands(TForm1* window);
    ~GridCommands() override;

    // Shows the context menu at globalPosition (screen coordinates).
    void showMenu(const QPoint& globalPosition);

    TForm1* window() const { return window_; }

private:
    // One group of the menu, separated from the next; defined beside the
    // commands they hold (DrawingCommands.cpp, PatternFileCommands.cpp,
    // DisplayViewCommands.cpp).
    QList<QAction*> makeDrawingCommands();
    QList<QAction*> makePatternFileCommands();
    QList<QAction*> makeDisplayViewCommands();

    // A new action of the window, with its shortcut working wherever the
    // focus is in the window (unless the focused field takes the key itself).
    QAction* addCommand(const QString& text, const QList<QKeySequence>& shortcuts = {});

    TForm1* window_;
    QList<QList<QAction*>> sections_;
    QMenu* menu_ = nullptr;
};
