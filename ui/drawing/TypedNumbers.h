#pragma once
// The speed and the radius as the user typed them into the window's two
// fields, for the commands and views that work from them, with word of every
// edit.

#include <QObject>

#include <string>

class QLineEdit;

namespace led::ui {

class TypedNumbers : public QObject {
    Q_OBJECT

public:
    // speed, radius: the fields, which outlive this object.
    TypedNumbers(const QLineEdit* speed, const QLineEdit* radius, QObject* parent);

    // Revolutions per minute and millimetres to the middle LED, as typed (UTF-8).
    std::string speedText() const;
    std::string radiusText() const;

signals:
    // Either text changed.
    void edited();

private:
    const QLineEdit* speed_;
    const QLineEdit* radius_;
};

} // namespace led::ui
