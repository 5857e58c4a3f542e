/*
 * Reads the fields' text at each call, keeping no copy, and merges their change signals into one.
 */
#include "ui/drawing/TypedNumbers.h"

#include <QLineEdit>

namespace led::ui {

TypedNumbers::TypedNumbers(const QLineEdit* speed, const QLineEdit* radius, QObject* parent)
    : QObject(parent), speed_(speed), radius_(radius)
{
    // textChanged, unlike textEdited, also reports text set by the program.
    connect(speed_, &QLineEdit::textChanged, this, &TypedNumbers::edited);
    connect(radius_, &QLineEdit::textChanged, this, &TypedNumbers::edited);
}

std::string TypedNumbers::speedText() const { return speed_->text().toStdString(); }

std::string TypedNumbers::radiusText() const { return radius_->text().toStdString(); }

} // namespace led::ui
