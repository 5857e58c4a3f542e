#pragma once
// A Qt GUI application object for a program that has none and no display,
// such as ledcodegen-cli: some image readers (SVG with text) need the font
// database, which exists only with one. It runs on the offscreen platform,
// whatever QT_QPA_PLATFORM says, and Qt's messages are kept quiet while it
// lives, since the program's standard error is for its own messages.

#include <QByteArray>
#include <QtGlobal>

#include <memory>

class QGuiApplication;

namespace led {

class HeadlessGuiApplication {
public:
    // Makes the application object unless the process already has one.
    HeadlessGuiApplication();
    ~HeadlessGuiApplication();
    HeadlessGuiApplication(const HeadlessGuiApplication&) = delete;
    HeadlessGuiApplication& operator=(const HeadlessGuiApplication&) = delete;

private:
    std::unique_ptr<QGuiApplication> application_;
    QtMessageHandler previousHandler_ = nullptr;
    bool hadPlatform_ = false;
    QByteArray previousPlatform_;
};

} // namespace led
