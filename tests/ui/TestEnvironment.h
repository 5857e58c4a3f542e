#pragma once
// What a widget test sets before its application object is made, so that it
// runs the same from CTest and by hand: Qt's offscreen platform unless the
// test runs on the platform it is given, "." as the decimal separator
// (C.UTF-8) unless the test runs under the locale it is given, and a runtime
// folder of its own rather than the user's.

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

struct TestSettings {
    // Keeps LANG and LC_* as they are, for a test run once under each kind
    // of decimal separator.
    bool localeFromEnvironment = false;
    // The offscreen platform's screens, in desktop coordinates; none keeps
    // its single screen of 800 x 800.
    QList<QRect> screens;
    // Keeps QT_QPA_PLATFORM when it is set, for a test run in an X server
    // too (tests/ui/in-x-server.sh).
    bool platformFromEnvironment = false;
};

class TestEnvironment {
public:
    explicit TestEnvironment(const TestSettings& settings)
    {
        if (!runtimeFolder_.isValid()) failToStart("no temporary folder for XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder_.path()));
        if (!settings.localeFromEnvironment) qputenv("LC_ALL", "C.UTF-8");
        if (!settings.platformFromEnvironment || qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", offscreenPlatform(settings.screens));
    }

private:
    [[noreturn]] static void failToStart(const char* why)
    {
        std::fprintf(stderr, "the test cannot start: %s\n", why);
        std::exit(EXIT_FAILURE);
    }

    // The platform's name, with the configuration file that gives it the
    // screens (Qt's offscreen plugin reads one as JSON).
    QByteArray offscreenPlatform(const QList<QRect>& screens)
    {
        if (screens.isEmpty()) return "offscreen";
        QJsonArray screenList;
        for (qsizetype i = 0; i < screens.size(); ++i) {
            const QRect& screen = screens[i];
            screenList.append(QJsonObject{{"name", QStringLiteral("screen%1").arg(i + 1)},
                                          {"x", screen.x()},
                                          {"y", screen.y()},
                                          {"width", screen.width()},
                                          {"height", screen.height()},
                                          {"logicalDpi", 96},
                                          {"logicalBaseDpi", 96},
                                          {"dpr", 1}});
        }
        const QJsonObject configuration{
            {"synchronousWindowSystemEvents", false}, {"windowFrameMargins", true}, {"screens", screenList}};
        QFile file(runtimeFolder_.filePath(QStringLiteral("offscreen-screens.json")));
        if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(configuration).toJson()) < 0 || !file.flush())
            failToStart("the offscreen screens cannot be written");
        return "offscreen:configfile=" + QFile::encodeName(file.fileName());
    }

    QTemporaryDir runtimeFolder_;
};
