/*
 * Asks the core for each sentence in Russian and converts it from UTF-8; k passes through as
 * given, counted from 1.
 */
#include "ui/window/CellDescription.h"

#include "core/pattern/CellDescriptionText.h"

namespace led::ui {

QString cellDescription(int k) { return QString::fromStdString(led::cellDescription(k, led::Language::Russian)); }

QString cellMenuHint() { return QString::fromStdString(led::cellMenuHint(led::Language::Russian)); }

QString cellHint() { return QString::fromStdString(led::cellHint(led::Language::Russian)); }

} // namespace led::ui
