// Where the window's Tahoma comes from: the system's, fonts-wine's file
// registered with the application, or the stand-in. On a plain QApplication,
// so that nothing is registered before the test does it.

#include "ui/app/WindowFont.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

using namespace led::ui;

class WindowFontTest : public QObject {
    Q_OBJECT

private slots:
    // In this order: the stand-in only while no Tahoma is registered.
    void withoutTahomaTheStandInTakesItsPlace();
    void fontsWineTahomaIsRegisteredWhenTheSystemHasNone();
};

void WindowFontTest::withoutTahomaTheStandInTakesItsPlace()
{
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) QSKIP("this system has a Tahoma of its own");
    QCOMPARE(installWindowFont(QStringLiteral("/nonexistent/tahoma.ttf")), WindowFontSource::StandIn);
    QCOMPARE(QFont::substitute(QStringLiteral("Tahoma")).toCaseFolded(), QStringLiteral("liberation sans narrow"));
    QCOMPARE(windowFont().family(), QStringLiteral("Tahoma"));
    QCOMPARE(windowFont().pixelSize(), 11);
    QFont::removeSubstitutions(QStringLiteral("Tahoma"));
}

void WindowFontTest::fontsWineTahomaIsRegisteredWhenTheSystemHasNone()
{
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) QSKIP("this system has a Tahoma of its own");
    if (!QFile::exists(kWineTahomaFile)) QSKIP("fonts-wine is not installed");
    QCOMPARE(installWindowFont(kWineTahomaFile), WindowFontSource::FontFile);
    QCOMPARE(QFontInfo(windowFont()).family(), QStringLiteral("Tahoma"));
    QVERIFY(QFont::substitutes(QStringLiteral("Tahoma")).isEmpty());
    // Once it is there, it is the system's as far as the window can tell.
    QCOMPARE(installWindowFont(kWineTahomaFile), WindowFontSource::System);
}

QTEST_MAIN(WindowFontTest)
#include "WindowFontTest.moc"
