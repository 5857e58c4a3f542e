#pragma once
// The text an error box shows for an error's message.

#include <QString>

// message with a "." appended when it is not empty and its last character
// has a higher code than "."; a message ending in ".", ")", "!" or another
// character of lower code is shown as it is.
QString errorBoxText(const QString& message);
