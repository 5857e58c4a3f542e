#pragma once
// Keeps a text field's keys for the field. The grid's commands have
// shortcuts that work wherever the focus is in the window; while a text field
// has the focus, a key combination that is also one of those shortcuts goes
// to the field instead (Ctrl+Z undoes typing, Ctrl+Shift+Left selects a word,
// and a key the field has no use for does nothing).
//
// Watches the fields as an event filter.

#include <QList>
#include <QObject>

class QAction;
class QWidget;

namespace led::ui {

class FieldKeyGuard : public QObject {
    Q_OBJECT

public:
    // Installs itself on each field; the shortcuts are read from the actions
    // when a key is pressed, so later changes count.
    FieldKeyGuard(const QList<QWidget*>& fields, const QList<QAction*>& actions, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QAction*> actions_;
};

} // namespace led::ui
