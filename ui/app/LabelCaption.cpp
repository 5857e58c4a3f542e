/*
 * Converts a shared UTF-8 label by its explicit length, since a string_view need not end in a null
 * character.
 */
#include "ui/app/LabelCaption.h"

namespace led::ui {

QString labelCaption(led::Label label)
{
    const std::string_view text = led::labelText(label);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString labelCaptionWithMnemonic(led::Label label) { return u'&' + labelCaption(label); }

} // namespace led::ui
