#pragma once

#include <QString>

namespace led::ui {

// The number of UTF-16 units of text's first character: 0 for an empty text,
// 2 for a character outside the Basic Multilingual Plane, 1 otherwise.
inline qsizetype firstCharacterLength(const QString& text)
{
    if (text.isEmpty()) return 0;
    return text.front().isHighSurrogate() && text.size() > 1 ? 2 : 1;
}

} // namespace led::ui
