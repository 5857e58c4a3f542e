// The warning line beside the fields: the display's warnings of the last
// Generate, changed only with the result labels, passive, and read by a
// screen reader through its name.

#include "ErrorBoxRecorder.h"
#include "FreshWindow.h"
#include "LedTestMain.h"

#include "ui/window/Unit1.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

using namespace led::ui;

namespace {

const QString kWorkedExampleWarning =
    QStringLiteral("Последняя генерация:\nПоследний столбец, 2-й, не гасится после своей задержки: его светодиоды "
                   "горят ещё 1421 мкс заключительного блока, и он тянется по диску.");

} // namespace

class WarningLineTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsTheWarningsOfTheLastGenerate_data();
    void showsTheWarningsOfTheLastGenerate();
    void changesOnlyWithTheResults();
    void isPassiveAndStaysInItsArea();
    void tellsAScreenReaderWhatItShows();
    void whatDoesNotFitEndsInAnEllipsisAndIsInTheDescription();

private:
    QLabel* line() const
    {
        auto* label = window_->form->findChild<QLabel*>(QStringLiteral("warningLine"));
        if (!label) qFatal("no warning line");
        return label;
    }
    void run(const QString& speed, const QString& radius, const QList<int>& tickedCells);

    std::unique_ptr<FreshWindow> window_;
};

void WarningLineTest::init()
{
    // The code file goes to the current folder: a fresh one for each test.
    window_ = std::make_unique<FreshWindow>();
    QVERIFY(window_->isReady());
}

void WarningLineTest::cleanup()
{
    window_.reset();
}

void WarningLineTest::run(const QString& speed, const QString& radius, const QList<int>& tickedCells)
{
    window_->form->findChild<QLineEdit*>(QStringLiteral("edt1"))->setText(speed);
    window_->form->findChild<QLineEdit*>(QStringLiteral("edt2"))->setText(radius);
    for (int k = 1; k <= 280; ++k) {
        window_->form->findChild<QCheckBox*>(QStringLiteral("chk%1").arg(k))->setChecked(tickedCells.contains(k));
    }
    QTest::mouseClick(window_->form->findChild<QPushButton*>(QStringLiteral("btn1")), Qt::LeftButton);
}

void WarningLineTest::showsTheWarningsOfTheLastGenerate_data()
{
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("radius");
    QTest::addColumn<QList<int>>("cells");
    QTest::addColumn<QString>("text");
    QTest::newRow("smeared last column") << "1500" << "50" << QList<int>{1, 3, 9} << kWorkedExampleWarning;
    QTest::newRow("nothing to say") << "1500" << "50" << QList<int>{7}
                                    << QStringLiteral("Последняя генерация: изображению ничего не мешает.");
    // A radius the disc view does not draw still gets its warning.
    QTest::newRow("zero delay") << "1500" << "1000000" << QList<int>{7}
                                << QStringLiteral("Последняя генерация:\nСтолбец показывается 0 мкс (delay_us(0)): "
                                                  "столбцы ложатся друг на друга.");
    // A column delay past the code file's number: the file needs none for
    // cell 1, and the model cannot judge the image, so nothing says all is well.
    QTest::newRow("cannot judge") << "1e-300" << "50" << QList<int>{1}
                                  << QStringLiteral("Последняя генерация: судить об изображении нельзя: задержка "
                                                    "столбца не помещается в число кода.");
    QTest::newRow("two, in the model's order")
        << "600" << "50" << QList<int>{1}
        << QStringLiteral("Последняя генерация:\nОборотов в секунду всего 10, меньше 20: изображение мерцает.\n"
                          "Последний столбец, 1-й, не гасится после своей задержки: его светодиоды горят ещё "
                          "1421 мкс заключительного блока, и он тянется по диску.");
}

void WarningLineTest::showsTheWarningsOfTheLastGenerate()
{
    QFETCH(QString, speed);
    QFETCH(QString, radius);
    QFETCH(QList<int>, cells);
    QFETCH(QString, text);
    run(speed, radius, cells);
    QCOMPARE(line()->text(), text);
    QVERIFY(window_->errors.boxes.isEmpty());
}

void WarningLineTest::changesOnlyWithTheResults()
{
    QCOMPARE(line()->text(), QString());
    run("1500", "50", {1, 3, 9});
    QCOMPARE(line()->text(), kWorkedExampleWarning);
    // Typing and ticking change nothing until the next Generate ...
    window_->form->findChild<QLineEdit*>(QStringLiteral("edt1"))->setText(QStringLiteral("600"));
    window_->form->findChild<QCheckBox*>(QStringLiteral("chk7"))->setChecked(true);
    QCOMPARE(line()->text(), kWorkedExampleWarning);
    // ... and a run that fails before the results change leaves it, like the labels.
    run("abc", "50", {1});
    QCOMPARE(window_->errors.boxes.size(), 1);
    QCOMPARE(line()->text(), kWorkedExampleWarning);
    run("1500", "50", {7});
    QCOMPARE(line()->text(), QStringLiteral("Последняя генерация: изображению ничего не мешает."));
}

void WarningLineTest::isPassiveAndStaysInItsArea()
{
    run("1500", "50", {1, 3, 9});
    QLabel* label = line();
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    QCOMPARE(label->textInteractionFlags(), Qt::NoTextInteraction);
    QVERIFY(label->wordWrap());
    QVERIFY2(QRect(320, 8, 359, 168).contains(label->geometry()), qPrintable(QStringLiteral("%1 %2 %3 %4")
                 .arg(label->x()).arg(label->y()).arg(label->width()).arg(label->height())));
    // Tabbing through the whole window never reaches it.
    QWidget* widget = window_->form->findChild<QLineEdit*>(QStringLiteral("edt1"));
    for (int i = 0; i < 300; ++i) {
        widget = widget->nextInFocusChain();
        if (widget->focusPolicy() & Qt::TabFocus) QVERIFY(widget != label);
    }
}

// The change of the name is what a screen reader hears of (QWidget::
// setAccessibleName sends NameChanged; the offscreen platform, having no
// accessibility bridge, never delivers it), so the name must be the text.
void WarningLineTest::tellsAScreenReaderWhatItShows()
{
    run("1500", "50", {1, 3, 9});
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(line());
    QVERIFY(reader);
    QCOMPARE(reader->role(), QAccessible::StaticText);
    QCOMPARE(reader->text(QAccessible::Name), kWorkedExampleWarning);
    QCOMPARE(reader->text(QAccessible::Description), QString(kWorkedExampleWarning).replace(u'\n', u' '));
    QVERIFY(!reader->state().focusable);
}

void WarningLineTest::whatDoesNotFitEndsInAnEllipsisAndIsInTheDescription()
{
    // 60000 rpm at 2000 mm, both negative: 0.255 us a column, written
    // delay_us(0), the smear outlasting the 1 ms turn. Six warnings; in a
    // large font they are more than the area holds.
    QFont large = line()->font();
    large.setPixelSize(20);
    line()->setFont(large);
    run("-60000", "-2000", {1, 9});
    const QString text = line()->text();
    const QString description = line()->accessibleDescription();
    for (const char* start : {"Столбцов по окружности помещается лишь", "Один проход кода длится",
                              "Столбец показывается 0 мкс", "Скорость отрицательная", "Радиус отрицательный",
                              "Последний столбец, 2-й"}) {
        QVERIFY2(description.contains(QString::fromUtf8(start)), start);
    }
    QVERIFY2(text.endsWith(QStringLiteral("\n…")), qPrintable(text));
    QVERIFY(text.startsWith(QStringLiteral("Последняя генерация:\nСтолбцов по окружности помещается лишь")));
    const QRect room(0, 0, line()->width(), 100000);
    QVERIFY(line()->fontMetrics().boundingRect(room, Qt::TextWordWrap, text).height() <= line()->height());
    QCOMPARE(line()->accessibleName(), text);
}

LED_TEST_MAIN(WarningLineTest)
#include "WarningLineTest.moc"
