/*
 * Puts the disc view on F5; nothing is built here, since openFor makes the view when first
 * triggered.
 */
#include "ui/GridCommands.h"

#include "ui/DiscView.h"
#include "ui/Unit1.h"

#include <QAction>

QList<QAction*> GridCommands::makeDisplayViewCommands()
{
    QAction* discView = addCommand(QStringLiteral("Вид диска"), {QKeySequence(Qt::Key_F5)});
    connect(discView, &QAction::triggered, window_, [window = window_] { DiscView::openFor(window); });
    return {discView};
}
