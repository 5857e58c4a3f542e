/*
 * Splits the name as UTF-8 after its first character, so that a multi-byte letter stays whole, and
 * lowers only the rest; a file named ".hidden" gives an empty title.
 */
#include "ui/app/ApplicationTitle.h"

#include "core/Utf8Characters.h"

namespace led::ui {

QString titleFromExecutablePath(const QString& path)
{
    const QString fileName = path.mid(path.lastIndexOf(u'/') + 1);
    const std::string name = fileName.section(u'.', 0, 0).toStdString();
    if (name.empty()) return {};
    const std::size_t first = led::firstUtf8Character(name).bytes.size();
    return QString::fromStdString(name.substr(0, first)) + QString::fromStdString(name.substr(first)).toLower();
}

} // namespace led::ui
