// The board section of the grid's menu: Прошить плату… makes the drawing into
// the display program for the board chosen, shows how to wire the board and
// flashes it, all from the firmware dialog. Its key is Ctrl+U, the upload
// key of the Arduino IDE. In the speed and radius fields Ctrl+U is the
// command's too: on X11 a field would take it to clear its whole line
// (QKeySequence::DeleteCompleteLine), which a builder pressing the upload key
// never means; the field keeps what was typed, and the dialog works from it.

#include "ui/commands/GridMenu.h"

#include "ui/commands/FieldKeyGuard.h"
#include "ui/commands/FirmwareDialog.h"

#include <QAction>
#include <QLineEdit>

namespace led::ui {

QList<QAction*> GridMenu::makeBoardCommands()
{
    QAction* flash = addCommand(QStringLiteral("Прошить плату…"), {QKeySequence(Qt::CTRL | Qt::Key_U)});
    const QString more = QStringLiteral("Собрать программу дисплея для выбранной платы, показать, как подключить "
                                        "датчик и светодиоды, и записать программу в плату");
    flash->setToolTip(more);
    flash->setStatusTip(more);
    flash->setShortcutVisibleInContextMenu(true);
    connect(flash, &QAction::triggered, window_, [this] {
        // Made when first used, then kept with its options for the session.
        auto* dialog = window_->findChild<FirmwareDialog*>();
        if (!dialog) dialog = new FirmwareDialog(drawing_, numbers_, application_, window_);
        dialog->openOnDisplayProgram();
    });
    const QList<QLineEdit*> fields = window_->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    new FieldKeyGuard(QList<QWidget*>(fields.begin(), fields.end()), {flash}, this, FieldKeyGuard::KeyOwner::Command);
    return {flash};
}

} // namespace led::ui
