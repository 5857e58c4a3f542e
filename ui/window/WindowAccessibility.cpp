#include "ui/window/WindowAccessibility.h"

#include <QAccessibleWidget>
#include <QSet>
#include <QWidget>

namespace led::ui {

namespace {

// The top-level widgets exposed as windows; a factory gets only a class name
// and an object, so it looks the object up here.
QSet<const QObject*>& exposedWindows()
{
    static QSet<const QObject*> windows;
    return windows;
}

QAccessibleInterface* windowInterface(const QString& /*className*/, QObject* object)
{
    if (!object->isWidgetType() || !exposedWindows().contains(object)) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

} // namespace

void exposeAsWindow(QWidget* window)
{
    static const bool factoryInstalled = (QAccessible::installFactory(windowInterface), true);
    Q_UNUSED(factoryInstalled);
    exposedWindows().insert(window);
    QObject::connect(window, &QObject::destroyed, [](QObject* gone) { exposedWindows().remove(gone); });
}

} // namespace led::ui
