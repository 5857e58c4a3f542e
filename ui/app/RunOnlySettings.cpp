#include "ui/app/RunOnlySettings.h"

#include <QSettings>
#include <QString>

namespace led::ui {

namespace {

// Used when no temporary folder can be made: a path under a device, which no
// folder can be made in, so that a save of settings fails quietly instead of
// going to the user's home or the working folder.
const QString kNowhere = QStringLiteral("/dev/null/ledcodegen-settings");

} // namespace

RunOnlySettings::RunOnlySettings()
{
    const QString path = folder_.isValid() ? folder_.path() : kNowhere;
    // On Unix NativeFormat is an INI file too, but each format has a path of its own.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
            QSettings::setPath(format, scope, path);
        }
    }
}

} // namespace led::ui
