#pragma once
// Acting on a modal message box from inside the exec() that shows it: the
// test polls from the box's own event loop until the box is ready, as a
// user waits for it to appear. The wait is bounded. Should no box be ready
// in time, the test fails saying what it waited for, and the modal window
// there is, if any, is closed, so that exec() returns instead of blocking
// until CTest ends the whole test program.

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

// Far longer than a box takes to come up on a loaded machine or in a
// sanitizer build, and far below every widget test's CTest TIMEOUT.
inline constexpr int kMessageBoxWaitMs = 20000;
// How often the event loop is asked for the box.
inline constexpr int kMessageBoxPollMs = 5;

using MessageBoxTest = std::function<bool(const QMessageBox*)>;
using MessageBoxAction = std::function<void(QMessageBox*)>;

// Once the active modal widget is a QMessageBox for which isReady holds,
// act is called with it. context ends the wait when it is destroyed: make it
// live as long as the exec() that is waited for.
inline void whenMessageBoxIsReady(QObject* context, const QString& waitedFor, const MessageBoxTest& isReady,
                                  const MessageBoxAction& act,
                                  QDeadlineTimer deadline = QDeadlineTimer(kMessageBoxWaitMs))
{
    QTimer::singleShot(kMessageBoxPollMs, context, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && isReady(box)) {
            act(box);
            return;
        }
        if (deadline.hasExpired()) {
            const QString message = QStringLiteral("waited %1 ms for %2").arg(kMessageBoxWaitMs).arg(waitedFor);
            QTest::qFail(qPrintable(message), __FILE__, __LINE__);
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                dialog->reject();
            } else if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
            return;
        }
        whenMessageBoxIsReady(context, waitedFor, isReady, act, deadline);
    });
}
