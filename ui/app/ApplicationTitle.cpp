#include "ui/app/ApplicationTitle.h"

#include "ui/app/FirstCharacter.h"

namespace led::ui {

QString titleFromExecutablePath(const QString& path)
{
    const QString fileName = path.mid(path.lastIndexOf(u'/') + 1);
    const QString name = fileName.section(u'.', 0, 0);
    const qsizetype first = firstCharacterLength(name);
    return name.left(first) + name.mid(first).toLower();
}

} // namespace led::ui
