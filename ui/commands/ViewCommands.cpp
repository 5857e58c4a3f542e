// The view section of the grid's menu: the disc as the display will show it.

#include "ui/commands/GridMenu.h"

#include "ui/app/LabelCaption.h"
#include "ui/disc/DiscView.h"

#include <QAction>

namespace led::ui {

QList<QAction*> GridMenu::makeViewCommands()
{
    QAction* discView = addCommand(labelCaption(led::Label::DiscView), {QKeySequence(Qt::Key_F5)});
    connect(discView, &QAction::triggered, window_,
            [this] { DiscView::openFor(drawing_, numbers_, application_, window_); });
    return {discView};
}

} // namespace led::ui
