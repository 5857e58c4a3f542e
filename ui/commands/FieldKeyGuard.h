#pragma once
// Decides, for the window's text fields, who gets a key combination that is
// both a field's key and one of the window's commands. The grid's commands
// have shortcuts that work wherever the focus is in the window; while a text
// field has the focus, such a key goes either to the field (Ctrl+Z undoes
// typing, Ctrl+Shift+Left selects a word, and a key the field has no use for
// does nothing) or to the command, the field left as it was (Ctrl+U flashes
// the board, where on X11 the field would clear its line).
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
    enum class KeyOwner {
        Field,   // the field takes the key as a key press; the command waits
        Command, // the command runs; the field never sees the key
    };

    // Installs itself on each field; the shortcuts are read from the actions
    // when a key is pressed, so later changes count.
    FieldKeyGuard(const QList<QWidget*>& fields, const QList<QAction*>& actions, QObject* parent,
                  KeyOwner owner = KeyOwner::Field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QAction*> actions_;
    KeyOwner owner_;
};

} // namespace led::ui
