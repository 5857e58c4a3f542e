// The application object and the pieces it is made of: the title rule, the
// error guard, the decimal separator, the icon, and what the
// grid's cells tell a screen reader.

#include "ErrorBoxRecorder.h"
#include "LedTestMain.h"

#include "core/Errors.h"
#include "ui/app/ApplicationTitle.h"
#include "ui/app/LedApplication.h"
#include "ui/app/SystemDecimalSeparator.h"
#include "ui/window/CellDescription.h"

#include <QIcon>
#include <QImage>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <stdexcept>

using namespace led::ui;

using Handler = std::function<void()>;
// Lets a test table hold a handler, so that a row can carry the code that throws and QFETCH can
// hand it to the test.
Q_DECLARE_METATYPE(Handler)

class ApplicationShellTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data first, then runs the slot of the same name once for
    // each row it filled in.
    void titleComesFromTheExecutableName_data();
    void titleComesFromTheExecutableName();
    void guardReportsEscapingErrorsWithTheTitle_data();
    void guardReportsEscapingErrorsWithTheTitle();
    void guardKeepsQuietWhenTheHandlerSucceeds();
    void errorBoxShowsTheMessageAsPlainText();
    void separatorIsTheLocalesDecimalPoint_data();
    void separatorIsTheLocalesDecimalPoint();
    void iconIsMainIcon36By36With32Bits();
    void cellDescriptionNamesNumberColumnRowAndPortBit_data();
    void cellDescriptionNamesNumberColumnRowAndPortBit();
};

// The rule behind the rows: take what follows the last slash, cut it at its first dot, keep the
// first letter as it is and lower the rest. "/usr/bin/LedCode.Gen.exe" gives "LedCode", then
// "Ledcode".
void ApplicationShellTest::titleComesFromTheExecutableName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("first letter keeps its case") << "/usr/bin/LedCode.Gen.exe" << "Ledcode";
    QTest::newRow("upper case name") << "/opt/SAMPLE.EXE" << "Sample";
    QTest::newRow("lower case name") << "/work/build/ledcodegen" << "ledcodegen";
    // The folders go before the dot is looked for; a cut at the first dot of the whole path would
    // end inside "v1.2.build".
    QTest::newRow("dots in the folders") << "/home/user/v1.2.build/x.y/LedCodeGen" << "Ledcodegen";
    QTest::newRow("dotted folder, dotted name") << "/srv/a.b/Tool.v2.bin" << "Tool";
    QTest::newRow("Cyrillic name") << "/opt/ГЕНЕРАТОР.bin" << "Генератор";
    QTest::newRow("no folder") << "Prog" << "Prog";
    // Nothing stands before the first dot, so the title is empty rather than "hidden".
    QTest::newRow("name starting with a dot") << "/opt/.hidden" << "";
}

void ApplicationShellTest::titleComesFromTheExecutableName()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(titleFromExecutablePath(path), title);
}

// The text in the box is the exception's message, closed with a period when it has none: "no cell
// 281" becomes "no cell 281.", while "Stopped." gets no second one.
void ApplicationShellTest::guardReportsEscapingErrorsWithTheTitle_data()
{
    QTest::addColumn<Handler>("handler");
    QTest::addColumn<QString>("text");
    QTest::newRow("conversion error") << Handler([] { throw led::notAFloatError("abc"); })
                                      << "'abc' is not a valid floating point value.";
    QTest::newRow("math error") << Handler([] { throw led::EZeroDivide(); })
                                << "Floating point division by zero.";
    QTest::newRow("file error") << Handler([] { throw led::EInOutError(5); })
                                << "File access denied.";
    QTest::newRow("any other standard exception")
        << Handler([] { throw std::out_of_range("no cell 281"); }) << "no cell 281.";
    // An int has no message to show and is no std::exception, so the guard needs a catch for
    // everything else and a fixed text.
    QTest::newRow("exception of no known kind") << Handler([] { throw 42; }) << "Unknown error.";
    QTest::newRow("message ending in a period")
        << Handler([] { throw led::Exception("Stopped."); }) << "Stopped.";
}

void ApplicationShellTest::guardReportsEscapingErrorsWithTheTitle()
{
    QFETCH(Handler, handler);
    QFETCH(QString, text);
    ErrorBoxRecorder recorder;
    LedApplication::instance()->runEventHandler(handler);
    const QString title = titleFromExecutablePath(QCoreApplication::applicationFilePath());
    QCOMPARE(LedApplication::instance()->title(), title);
    // Comparing the whole list also proves that one error shows exactly one box.
    QCOMPARE(recorder.boxes, QList<ShownErrorBox>({{title, text}}));
}

void ApplicationShellTest::guardKeepsQuietWhenTheHandlerSucceeds()
{
    ErrorBoxRecorder recorder;
    // Without this flag the test would also pass if the guard never called the handler, since no
    // box would show then either.
    bool ran = false;
    LedApplication::instance()->runEventHandler([&ran] { ran = true; });
    QVERIFY(ran);
    QVERIFY(recorder.boxes.isEmpty());
}

void ApplicationShellTest::errorBoxShowsTheMessageAsPlainText()
{
    // A typed text that looks like markup must come out as typed.
    const QString typed = QStringLiteral("<b>12</b>&lt;");
    QString shownText;
    // The format and the icon start with values other than the expected ones, so a box that never
    // showed fails the comparisons below.
    Qt::TextFormat shownFormat = Qt::AutoText;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    // Queued before the handler runs, because runEventHandler does not return while the box is
    // open. The timer fires inside the box's own event loop, reads what is shown and closes it.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        shownText = box->text();
        shownFormat = box->textFormat();
        shownIcon = box->icon();
        // Ends the box's event loop; without it runEventHandler would wait for a user.
        box->accept();
    });
    LedApplication::instance()->runEventHandler([&typed] { throw led::notAFloatError(typed.toStdString()); });
    QCOMPARE(shownText, "'" + typed + "' is not a valid floating point value.");
    QCOMPARE(shownFormat, Qt::PlainText);
    QCOMPARE(shownIcon, QMessageBox::Critical);
}

void ApplicationShellTest::separatorIsTheLocalesDecimalPoint_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("separator");
    QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << ",";
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << ".";
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << ",";
    QTest::newRow("C") << QLocale::c() << ".";
    // U+066B ARABIC DECIMAL SEPARATOR, two bytes in UTF-8.
    QTest::newRow("Arabic, Egypt") << QLocale(QLocale::Arabic, QLocale::Egypt) << "\u066B";
}

void ApplicationShellTest::separatorIsTheLocalesDecimalPoint()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, separator);
    // The separator's bytes are decoded as UTF-8 before they are compared, so the two bytes of
    // U+066B count as one character.
    QCOMPARE(QString::fromStdString(std::string(decimalSeparatorOf(locale).text())), separator);
}

void ApplicationShellTest::iconIsMainIcon36By36With32Bits()
{
    // Read as an image, not through QIcon, so that size and depth are those of the stored picture.
    // A missing resource gives a null image of 0 x 0 and fails the first comparison.
    const QImage image(QStringLiteral(":/MAINICON"));
    QCOMPARE(image.size(), QSize(36, 36));
    QCOMPARE(image.depth(), 32);
    QVERIFY(image.hasAlphaChannel());
    QVERIFY(QApplication::windowIcon().availableSizes().contains(QSize(36, 36)));
}

// Cells are numbered down the columns, seven to a column: column (k - 1) / 7 + 1, row (k - 1) % 7
// + 1. For 13 that is 12 / 7 + 1 = 2 and 12 % 7 + 1 = 6. The port bit goes with the row, so cells
// 1 and 8 share PORTB.4.
void ApplicationShellTest::cellDescriptionNamesNumberColumnRowAndPortBit_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("description");
    QTest::newRow("first") << 1 << "Ячейка 1: столбец 1, строка 1, вывод PORTB.4";
    QTest::newRow("bottom of the first column") << 7 << "Ячейка 7: столбец 1, строка 7, вывод PORTD.6";
    QTest::newRow("top of the second column") << 8 << "Ячейка 8: столбец 2, строка 1, вывод PORTB.4";
    QTest::newRow("row 6") << 13 << "Ячейка 13: столбец 2, строка 6, вывод PORTD.7";
    QTest::newRow("last") << 280 << "Ячейка 280: столбец 40, строка 7, вывод PORTD.6";
}

void ApplicationShellTest::cellDescriptionNamesNumberColumnRowAndPortBit()
{
    QFETCH(int, k);
    QFETCH(QString, description);
    QCOMPARE(cellDescription(k), description);
}

LED_TEST_MAIN(ApplicationShellTest)
#include "ApplicationShellTest.moc"
