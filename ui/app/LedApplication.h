#pragma once
// The application object: its title and icon, the window's font (see
// installWindowFont), the decimal separator of the user's locale, settings
// that last for the run only (RunOnlySettings), and the one place where an error that escapes an event handler is caught and shown
// to the user.
//
// Qt lets no exception pass through its event dispatch, so a handler that
// can fail is run through runEventHandler, which stands where a message loop
// would catch.

#include "core/numbers/DecimalSeparator.h"
#include "ui/app/RunOnlySettings.h"

#include <QApplication>
#include <QString>

#include <functional>
#include <string>

namespace led::ui {

class LedApplication : public QApplication {
    Q_OBJECT

public:
    // Shows an error box with the given caption and text and returns when the
    // user has closed it.
    using ErrorBoxPresenter = std::function<void(const QString& caption, const QString& text)>;

    LedApplication(int& argc, char** argv);

    static LedApplication* instance();

    const QString& title() const { return title_; }
    const led::DecimalSeparator& decimalSeparator() const { return decimalSeparator_; }

    // Runs handler. An error that escapes it goes to reportError (a file that
    // does not read as a pattern or code file in Russian, from the
    // catalogue), and the program goes on with everything as handler left it.
    void runEventHandler(const std::function<void()>& handler);

    // Shows an error's message (UTF-8) in a modal box captioned with the
    // title, with the critical icon and one OK button, as messageForDisplay
    // words it (with a final ".").
    void reportError(const std::string& message);

    // Replaces the modal box, for instance to record errors in a test, and
    // returns the presenter used so far.
    ErrorBoxPresenter setErrorBoxPresenter(ErrorBoxPresenter presenter);

protected:
    bool event(QEvent* event) override;

private:
    static void showCriticalBox(const QString& caption, const QString& text);

    RunOnlySettings settings_;
    QString title_;
    led::DecimalSeparator decimalSeparator_;
    ErrorBoxPresenter presentErrorBox_ = showCriticalBox;
};

} // namespace led::ui
