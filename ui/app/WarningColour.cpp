/*
 * Colours a label through its style sheet, replacing the sheet it had before.
 */
#include "ui/app/WarningColour.h"

#include <QLabel>
#include <QString>

namespace led::ui {

namespace {

const QString kWarningStyle = QStringLiteral("color: #a01010;");

} // namespace

void showAsWarning(QLabel* label) { label->setStyleSheet(kWarningStyle); }

} // namespace led::ui
