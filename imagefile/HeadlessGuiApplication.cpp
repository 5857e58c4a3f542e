/*
 * Puts Qt into a quiet offscreen state for the object's lifetime, then restores the platform
 * variable and message handler it found; where an application object already existed, application_
 * stays null and neither end changes anything.
 */
#include "imagefile/HeadlessGuiApplication.h"

#include <QGuiApplication>

namespace led {

namespace {

constexpr const char* kPlatformVariable = "QT_QPA_PLATFORM";
// Qt's platform that draws into memory only.
constexpr const char* kOffscreenPlatform = "offscreen";

// QGuiApplication keeps references to its arguments while it lives.
int argumentCount = 1;
char programName[] = "ledcodegen";
char* arguments[] = {programName, nullptr};

void ignoreMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

HeadlessGuiApplication::HeadlessGuiApplication()
{
    if (QCoreApplication::instance()) return;
    // Kept apart from the value, since qgetenv gives an empty array both for an unset variable and
    // for an empty one.
    hadPlatform_ = qEnvironmentVariableIsSet(kPlatformVariable);
    previousPlatform_ = qgetenv(kPlatformVariable);
    qputenv(kPlatformVariable, kOffscreenPlatform);
    previousHandler_ = qInstallMessageHandler(ignoreMessage);
    argumentCount = 1;
    application_ = std::make_unique<QGuiApplication>(argumentCount, arguments);
}

HeadlessGuiApplication::~HeadlessGuiApplication()
{
    if (!application_) return;
    // Ended before the handler is restored, so that messages from its teardown are dropped too.
    application_.reset();
    qInstallMessageHandler(previousHandler_);
    if (hadPlatform_) {
        qputenv(kPlatformVariable, previousPlatform_);
    } else {
        qunsetenv(kPlatformVariable);
    }
}

} // namespace led
