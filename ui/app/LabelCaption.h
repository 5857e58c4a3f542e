#pragma once
// The labels the window shares with the web page (core/sentences/Labels.h),
// as the window's widgets take them.

#include "core/sentences/Labels.h"

#include <QString>

namespace led::ui {

QString labelCaption(led::Label label);

// The label with its first letter as the mnemonic (&Плата:).
QString labelCaptionWithMnemonic(led::Label label);

} // namespace led::ui
