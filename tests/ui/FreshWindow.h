#pragma once
// The fixture of the window tests: a main window made fresh for each test
// function, in a fresh current folder (where the Generate button writes
// input.txt), with the error boxes it shows recorded. The current folder is
// put back when it goes.

#include "ErrorBoxRecorder.h"

#include "ui/window/Unit1.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class FreshWindow {
public:
    FreshWindow() : previousFolder_(QDir::currentPath())
    {
        if (folder.isValid()) madeInFolder_ = QDir::setCurrent(folder.path());
        form = std::make_unique<led::ui::TForm1>();
    }
    ~FreshWindow()
    {
        form.reset(); // before the recorder and the folder it may still use
        QDir::setCurrent(previousFolder_);
    }
    FreshWindow(const FreshWindow&) = delete;
    FreshWindow& operator=(const FreshWindow&) = delete;

    // False when the folder could not be made or entered: check it with
    // QVERIFY in the test's init().
    bool isReady() const { return madeInFolder_; }

    QTemporaryDir folder;
    ErrorBoxRecorder errors;
    std::unique_ptr<led::ui::TForm1> form;

private:
    QString previousFolder_;
    bool madeInFolder_ = false;
};
