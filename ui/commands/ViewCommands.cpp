// The view section of the grid's menu: the disc as the display will show it,
// and the drawing as a firmware program for the chip.

#include "ui/commands/GridMenu.h"

#include "ui/commands/FirmwareDialog.h"
#include "ui/disc/DiscView.h"

#include <QAction>

namespace led::ui {

QList<QAction*> GridMenu::makeViewCommands()
{
    QAction* discView = addCommand(QStringLiteral("Вид диска"), {QKeySequence(Qt::Key_F5)});
    connect(discView, &QAction::triggered, window_,
            [this] { DiscView::openFor(drawing_, numbers_, application_, window_); });
    QAction* firmware = addCommand(QStringLiteral("Сохранить прошивку…"));
    connect(firmware, &QAction::triggered, window_, [this] {
        // Made when first used, then kept with its options for the session.
        auto* dialog = window_->findChild<FirmwareDialog*>();
        if (!dialog) dialog = new FirmwareDialog(drawing_, numbers_, application_, window_);
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    });
    return {discView, firmware};
}

} // namespace led::ui
