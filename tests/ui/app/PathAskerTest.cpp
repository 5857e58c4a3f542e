// The file dialog every command asks for a path with: in a save, a name typed
// without a suffix takes the one of the filter the user chose.

#include "LedTestMain.h"

#include "ui/app/PathAsker.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

using namespace led::ui;

namespace {

// How long the dialog may take to show; a wait that runs out fails the test.
constexpr int kDialogShowMilliseconds = 10000;
constexpr int kPollMilliseconds = 20;

const QString kCodeFilters = QStringLiteral("Файлы кода (*.txt);;Все файлы (*)");
const QString kPictureFilters = QStringLiteral("Изображение PNG (*.png);;Рисунок SVG (*.svg)");

} // namespace

class PathAskerTest : public QObject {
    Q_OBJECT

private slots:
    void savedNameTakesTheChosenFiltersSuffix_data();
    void savedNameTakesTheChosenFiltersSuffix();

private:
    // Once the file dialog shows: picks the filter filterSteps down the list
    // as a user does with the arrow key, types name and accepts.
    void answerDialogWhenShown(int filterSteps, const QString& name);

    QDeadlineTimer dialogDeadline_;
    bool answered_ = false;
};

void PathAskerTest::savedNameTakesTheChosenFiltersSuffix_data()
{
    QTest::addColumn<QString>("filters");
    QTest::addColumn<int>("filterSteps");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("first filter") << kCodeFilters << 0 << "input" << "input.txt";
    QTest::newRow("all files: the first filter's suffix") << kCodeFilters << 1 << "input" << "input.txt";
    QTest::newRow("picture, PNG") << kPictureFilters << 0 << "disc" << "disc.png";
    QTest::newRow("picture, SVG chosen") << kPictureFilters << 1 << "disc" << "disc.svg";
    QTest::newRow("a suffix of its own stays") << kCodeFilters << 0 << "notes.dat" << "notes.dat";
}

void PathAskerTest::savedNameTakesTheChosenFiltersSuffix()
{
    QFETCH(QString, filters);
    QFETCH(int, filterSteps);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());

    answered_ = false;
    dialogDeadline_ = QDeadlineTimer(kDialogShowMilliseconds);
    answerDialogWhenShown(filterSteps, typed);
    const QString path = askWithFileDialog(nullptr, {QStringLiteral("Сохранить"), folder.path(), filters, true});

    QVERIFY2(answered_, "the file dialog was not shown in time");
    QCOMPARE(path, folder.filePath(saved));
}

void PathAskerTest::answerDialogWhenShown(int filterSteps, const QString& name)
{
    QTimer::singleShot(kPollMilliseconds, this, [this, filterSteps, name] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (!dialogDeadline_.hasExpired()) answerDialogWhenShown(filterSteps, name);
            return;
        }
        auto* filterList = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!filterList || !nameField) {
            dialog->reject();
            return;
        }
        for (int step = 0; step < filterSteps; ++step) QTest::keyClick(filterList, Qt::Key_Down);
        nameField->setText(name);
        answered_ = true;
        static_cast<QDialog*>(dialog)->accept(); // as the dialog's Save button does
    });
}

LED_TEST_MAIN(PathAskerTest)
#include "PathAskerTest.moc"
