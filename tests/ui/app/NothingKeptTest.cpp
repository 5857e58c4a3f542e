// Nothing is kept between runs: every command that opens a file dialog has it
// opened and cancelled, as a user would, in a home folder of the test's own
// and with no XDG variable, so that whatever Qt or the program saved as
// settings would land in that home (Qt's file dialogs write
// ~/.config/QtProject.conf as they close). The home must stay empty.

#include "TestEnvironment.h"

#include "ui/app/LedApplication.h"
#include "ui/commands/FirmwareDialog.h"
#include "ui/disc/DiscView.h"
#include "ui/drawing/Drawing.h"
#include "ui/window/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace led::ui;

namespace {

// How long a dialog may take to show; a wait that runs out fails the test.
constexpr int kDialogShowMilliseconds = 10000;
constexpr int kPollMilliseconds = 20;

// The fresh home; set before the application object is made.
QString homeFolder;

// Everything under folder, hidden files included, for the failure message.
QStringList everythingUnder(const QString& folder)
{
    QStringList found;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) found.append(QDir(folder).relativeFilePath(entries.next()));
    return found;
}

} // namespace

class NothingKeptTest : public QObject {
    Q_OBJECT

private slots:
    void cancelledFileDialogsLeaveTheHomeEmpty();

private:
    // Cancels the file dialog that command opens, as its Отмена button does,
    // and returns the dialog's caption; empty when none showed in time.
    QString cancelDialogOf(const std::function<void()>& command);
    void cancelWhenShown(QString* caption, QDeadlineTimer deadline);
    QAction* windowCommand(const QString& text) const;

    std::unique_ptr<TForm1> form_;
};

QString NothingKeptTest::cancelDialogOf(const std::function<void()>& command)
{
    QString caption;
    cancelWhenShown(&caption, QDeadlineTimer(kDialogShowMilliseconds));
    command();
    return caption;
}

void NothingKeptTest::cancelWhenShown(QString* caption, QDeadlineTimer deadline)
{
    QTimer::singleShot(kPollMilliseconds, this, [this, caption, deadline] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (!deadline.hasExpired()) cancelWhenShown(caption, deadline);
            return;
        }
        *caption = dialog->windowTitle();
        dialog->reject();
    });
}

QAction* NothingKeptTest::windowCommand(const QString& text) const
{
    for (QAction* action : form_->actions()) {
        if (action->text() == text) return action;
    }
    qFatal("no command %s", qPrintable(text));
}

void NothingKeptTest::cancelledFileDialogsLeaveTheHomeEmpty()
{
    form_ = std::make_unique<TForm1>();
    form_->findChild<QLineEdit*>(QStringLiteral("edt1"))->setText(QStringLiteral("1500"));
    form_->findChild<QLineEdit*>(QStringLiteral("edt2"))->setText(QStringLiteral("50"));
    led::LedPattern pattern;
    pattern.setLit(1, true);
    form_->drawing()->apply(pattern, QStringLiteral("test"));
    form_->show();

    const struct {
        QString command;
        QString caption;
    } fileCommands[] = {
        {QStringLiteral("Открыть рисунок…"), QStringLiteral("Открыть рисунок")},
        {QStringLiteral("Сохранить рисунок как…"), QStringLiteral("Сохранить рисунок как")},
        {QStringLiteral("Открыть файл кода…"), QStringLiteral("Открыть файл кода")},
        {QStringLiteral("Импорт изображения…"), QStringLiteral("Импорт изображения")},
        {QStringLiteral("Сохранить код как…"), QStringLiteral("Сохранить код как")},
    };
    for (const auto& [command, caption] : fileCommands) {
        QCOMPARE(cancelDialogOf([&] { windowCommand(command)->trigger(); }), caption);
    }

    windowCommand(QStringLiteral("Вид диска"))->trigger();
    auto* discView = form_->findChild<DiscView*>();
    QVERIFY(discView);
    auto* saveImage = discView->findChild<QPushButton*>(QStringLiteral("saveImage"));
    QVERIFY(saveImage && saveImage->isEnabled());
    QCOMPARE(cancelDialogOf([&] { saveImage->click(); }), QStringLiteral("Сохранить изображение"));

    // The .hex is saved through the same path as the program, once built.
    windowCommand(QStringLiteral("Прошить плату…"))->trigger();
    auto* firmware = form_->findChild<FirmwareDialog*>();
    QVERIFY(firmware);
    auto* saveProgram = firmware->findChild<QPushButton*>(QStringLiteral("saveFirmwareProgram"));
    QVERIFY(saveProgram && saveProgram->isEnabled());
    QCOMPARE(cancelDialogOf([&] { saveProgram->click(); }), QStringLiteral("Сохранить прошивку"));

    form_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList found = everythingUnder(homeFolder);
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("left in the home: ") + found.join(QStringLiteral(", "))));
}

int main(int argc, char* argv[])
{
    const QTemporaryDir home;
    if (!home.isValid()) {
        std::fputs("the test cannot start: no temporary folder for the home\n", stderr);
        return EXIT_FAILURE;
    }
    homeFolder = home.path();
    TestEnvironment environment(TestSettings{});
    qputenv("HOME", QFile::encodeName(homeFolder));
    for (const QString& name : QProcessEnvironment::systemEnvironment().keys()) {
        if (name.startsWith(QStringLiteral("XDG_"))) qunsetenv(qPrintable(name));
    }
    LedApplication application(argc, argv);
    NothingKeptTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "NothingKeptTest.moc"
