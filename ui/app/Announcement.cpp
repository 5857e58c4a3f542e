#include "ui/app/Announcement.h"

#include <QAccessible>
#include <QApplication>
#include <QString>
#include <QToolTip>
#include <QWidget>

namespace led::ui {

namespace {

// The object name Qt gives the label that shows tooltips.
const QString kToolTipLabelName = QStringLiteral("qtooltip_label");

QWidget* shownToolTip()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == kToolTipLabelName && widget->isVisible()) return widget;
    }
    return nullptr;
}

} // namespace

void announce(QWidget* near, const QString& text)
{
    const QPoint centre = near->mapToGlobal(near->rect().center());
    QToolTip::showText(centre, text, near, {}, kAnnouncementMilliseconds);
    // A tooltip that appears is not read by itself; an alert is, with the
    // tooltip's text as its name.
    if (QWidget* tip = shownToolTip()) {
        QAccessibleEvent alert(tip, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

} // namespace led::ui
