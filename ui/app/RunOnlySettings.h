#pragma once
// Where settings go while the program runs: a temporary folder of the run's
// own, removed when the run ends. The program keeps nothing between runs, but
// Qt's file dialogs save their state (last folder, history, sidebar, view)
// through QSettings ("QtProject") when they close and read it back when they
// open. With every scope of every QSettings format pointed here, that state
// lives for the run only, nothing is written under the user's home, and the
// settings other Qt programs left there are not read.

#include <QTemporaryDir>

namespace led::ui {

class RunOnlySettings {
public:
    // Points QSettings at the folder; made before the first QSettings.
    RunOnlySettings();

    RunOnlySettings(const RunOnlySettings&) = delete;
    RunOnlySettings& operator=(const RunOnlySettings&) = delete;

private:
    QTemporaryDir folder_;
};

} // namespace led::ui
