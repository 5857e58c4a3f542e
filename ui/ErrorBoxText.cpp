#include "ui/ErrorBoxText.h"

QString errorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back() > u'.') return message + u'.';
    return message;
}
