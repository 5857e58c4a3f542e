#pragma once
// Takes the place of the application's modal error box for one test and
// records what each box would have shown.

#include "ui/LedApplication.h"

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
        : previous_(LedApplication::instance()->setErrorBoxPresenter(
              [this](const QString& caption, const QString& text) { boxes.append({caption, text}); }))
    {
    }
    ~ErrorBoxRecorder() { LedApplication::instance()->setErrorBoxPresenter(previous_); }
    ErrorBoxRecorder(const ErrorBoxRecorder&) = delete;
    ErrorBoxRecorder& operator=(const ErrorBoxRecorder&) = delete;

    QList<ShownErrorBox> boxes;

private:
    LedApplication::ErrorBoxPresenter previous_;
};
