#pragma once
// Takes the place of the application's modal error box for one test and
// records what each box would have shown.

#include "ui/app/LedApplication.h"

#include <QList>
#include <QString>

struct ShownErrorBox {
    QString caption;
    QString text;
    friend bool operator==(const ShownErrorBox&, const ShownErrorBox&) = default;
};

class ErrorBoxRecorder {
public:
    ErrorBoxRecorder()
        : previous_(led::ui::LedApplication::instance()->setErrorBoxPresenter(
              [this](const QString& caption, const QString& text) { boxes.append({caption, text}); }))
    {
    }
    ~ErrorBoxRecorder() { led::ui::LedApplication::instance()->setErrorBoxPresenter(previous_); }
    ErrorBoxRecorder(const ErrorBoxRecorder&) = delete;
    ErrorBoxRecorder& operator=(const ErrorBoxRecorder&) = delete;

    QList<ShownErrorBox> boxes;

private:
    led::ui::LedApplication::ErrorBoxPresenter previous_;
};
