// The window program without a display: the decision, and the program itself
// started with none.

#include "ui/app/WindowSystemCheck.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <string>
#include <string_view>
#include <vector>

using namespace led::ui;

// Tests the decision as a pure function first, then its effect on the real program.
// hasPlaceForWindow gets the three environment values and the arguments as plain text, so the
// table can try combinations without touching the test's own environment. The last test starts the
// built program in an environment stripped of those variables and checks how it ends and what it
// prints.
class WindowSystemCheckTest : public QObject {
    Q_OBJECT

private slots:
    void placeForWindow_data();
    void placeForWindow();
    void programWithoutDisplaySaysSoAndFails();
};

void WindowSystemCheckTest::placeForWindow_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("qtPlatform");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("expected");

    // An empty text stands for a variable that is not set or is set to nothing; with no arguments
    // either, there is no place for a window.
    QTest::newRow("nothing") << "" << "" << "" << QStringList{} << false;
    QTest::newRow("X display") << ":0" << "" << "" << QStringList{} << true;
    QTest::newRow("Wayland display") << "" << "wayland-0" << "" << QStringList{} << true;
    QTest::newRow("both") << ":1" << "wayland-0" << "" << QStringList{} << true;
    QTest::newRow("QT_QPA_PLATFORM") << "" << "" << "offscreen" << QStringList{} << true;
    QTest::newRow("-platform") << "" << "" << "" << QStringList{"-platform", "offscreen"} << true;
    QTest::newRow("--platform") << "" << "" << "" << QStringList{"--platform", "vnc"} << true;
    // The option counts wherever it stands in the list, not just as the first argument.
    QTest::newRow("-platform after others") << "" << "" << "" << QStringList{"-style", "fusion", "-platform", "xcb"}
                                            << true;
    // Qt ignores a -platform with nothing after it, and takes no "=" form.
    QTest::newRow("-platform without value") << "" << "" << "" << QStringList{"-platform"} << false;
    QTest::newRow("-platform=name") << "" << "" << "" << QStringList{"-platform=offscreen"} << false;
    // The value "platform" has no dash, so it must not be taken for the option.
    QTest::newRow("platform as a value") << "" << "" << "" << QStringList{"-style", "platform"} << false;
    QTest::newRow("other arguments") << "" << "" << "" << QStringList{"-style", "fusion"} << false;
}

void WindowSystemCheckTest::placeForWindow()
{
    QFETCH(QString, display);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, qtPlatform);
    QFETCH(QStringList, arguments);
    QFETCH(bool, expected);

    const std::string displayText = display.toStdString();
    const std::string waylandText = waylandDisplay.toStdString();
    const std::string platformText = qtPlatform.toStdString();
    std::vector<std::string> argumentTexts;
    for (const QString& argument : arguments) argumentTexts.push_back(argument.toStdString());
    // The views point into argumentTexts, so they are made after its last push_back; growing the
    // vector later would leave them dangling.
    const std::vector<std::string_view> views(argumentTexts.begin(), argumentTexts.end());

    QCOMPARE(hasPlaceForWindow({displayText, waylandText, platformText}, views), expected);
}

void WindowSystemCheckTest::programWithoutDisplaySaysSoAndFails()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed from a copy of the system environment, so the program still finds whatever else it
    // needs there.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(QString::fromLatin1(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(LEDCODEGEN_WINDOW_PATH), {});
    // Also false when the program could not be started at all, so a wrong path fails here.
    QVERIFY(program.waitForFinished(30000));
    // Checked before the exit code, which means something only after a normal exit. Qt itself
    // aborts when it finds no platform to run on, and that would show as a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    const QByteArray message = program.readAllStandardError();
    // Built from pointer and size, so the message need not end in a null byte.
    QCOMPARE(message, QByteArray(kNoWindowSystemMessage.data(), static_cast<qsizetype>(kNoWindowSystemMessage.size())));
    // The comparison above would accept any wording of the constant; this holds the wording to
    // naming the variable, the desktop session and the command line program.
    QVERIFY(message.contains("DISPLAY") && message.contains("desktop session") && message.contains("ledcodegen-cli"));
}

// Makes a QCoreApplication, so the test itself needs no display.
QTEST_GUILESS_MAIN(WindowSystemCheckTest)
#include "WindowSystemCheckTest.moc"
