// The grid's file commands: patterns and code files saved and read back,
// pictures imported through their dialog, the code copied and saved, and the
// failures that must leave the grid and the files as they were. The file
// dialog is replaced by fixed answers.

#include "ErrorBoxRecorder.h"
#include "LedTestMain.h"
#include "TextArt.h"
#include "WorkedExample.h"

#include "core/pattern/PatternText.h"
#include "ui/commands/ImageImportDialog.h"
#include "ui/commands/PatternFiles.h"
#include "ui/drawing/Drawing.h"
#include "ui/drawing/PatternPicture.h"
#include "ui/window/Unit1.h"

#include <QAccessible>
#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>

#include <memory>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

// Drives the file commands of a real TForm1 window and checks the grid, the files, the clipboard
// and the boxes that follow. Each test and each data row gets its own window and scratch folder,
// with the process moved into that folder, because the button writes its input.txt relative to the
// current directory. A command asks for its path through a callback that records the request and
// returns the answer set beforehand, so a test calls answerWith first and the command second.
// Expected grids are compared as pattern text or as LedPattern values.
Q_DECLARE_METATYPE(std::string)

using namespace led::ui;

namespace {

const QByteArray kWorkedExampleFileBytes = QByteArray::fromStdString(kWorkedExampleFile);

// A file that can't be opened gives a marker text instead of an empty array, so a missing file and
// an empty one differ in a comparison and the failure message shows which it was.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

// A failed open marks the test as failed but returns only from this helper, so the caller still
// runs on to its next line. The data reaches the disk when the QFile goes out of scope and closes.
void writeContent(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A black bar two pixels wide and seven high on a transparent ground, 4 × 7.
QImage barPicture()
{
    // The format has an alpha channel, so the ground can be transparent. qRgb sets alpha to 255,
    // which makes the bar opaque; one empty column stays on each side of it, x = 0 and x = 3.
    QImage picture(4, 7, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 0; y < 7; ++y) {
        picture.setPixel(1, y, qRgb(0, 0, 0));
        picture.setPixel(2, y, qRgb(0, 0, 0));
    }
    return picture;
}

} // namespace

class PatternFilesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandsCarryTheirCaptionsAndShortcuts();
    void patternSurvivesSaveAndOpen();
    void codeFileWrittenByTheButtonOpensIntoTheSameGrid();
    void copiedAndSavedCodeAreTheButtonsBytes();
    void badNumbersGiveTheButtonsErrorAndChangeNothing();
    void failuresLeaveGridAndTargetAsTheyWere_data();
    void failuresLeaveGridAndTargetAsTheyWere();
    void cancelledDialogChangesNothing();
    void importedPictureShowsInThePreviewAndFillsTheGrid();
    void importRefusesWhatIsNoPicture_data();
    void importRefusesWhatIsNoPicture();
    void openTakesEveryKindAndUndoSaysWhat_data();
    void openTakesEveryKindAndUndoSaysWhat();
    void copyCodeSaysHowManyLinesItCopied_data();
    void copyCodeSaysHowManyLinesItCopied();
    void importCropsFitsAndSaysTheScale_data();
    void importCropsFitsAndSaysTheScale();
    void aSlowImportCanBeCancelled();
    void aSaveThatKeepsHardLinksIsNoted();
    void importRefusesAFifoAtOnce();
    void aPictureThatEndsEarlyIsImportedAndSaidSo();

private:
    // The next path the "dialog" answers with, and the requests it got.
    void answerWith(const QString& path) { answer_ = path; }
    QString inFolder(const QString& name) const { return folder_->filePath(name); }
    // Ticks the check boxes themselves, as a user would, while other tests put a whole pattern
    // into the drawing with apply. Every number must belong to an existing chk box, since the
    // lookup result is used without a null check.
    void tick(std::initializer_list<int> cells);
    led::LedPattern sample() const;
    // Takes text, not numbers, so that a test can also enter something that doesn't parse.
    void setNumbers(const QString& speed, const QString& radius);

    // The folder must outlive the window and may go only after the process has left it; cleanup
    // keeps that order.
    std::unique_ptr<QTemporaryDir> folder_;
    QString previousFolder_;
    std::unique_ptr<TForm1> window_;
    // Found as a child of the window and not owned here. It dangles as soon as window_ is replaced
    // and must then be looked up again.
    PatternFiles* files_ = nullptr;
    // An empty answer stands for a dialog the user cancelled.
    QString answer_;
    // Grows by one entry per question asked, so its size also shows whether a command got as far
    // as asking.
    QList<PathRequest> requests_;
};

void PatternFilesTest::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    previousFolder_ = QDir::currentPath();
    // Done before the window is built, so whatever it writes under a relative name lands in the
    // scratch folder and not where the test was started.
    QDir::setCurrent(folder_->path());
    window_ = std::make_unique<TForm1>();
    files_ = window_->findChild<PatternFiles*>(QStringLiteral("patternFiles"));
    QVERIFY(files_);
    requests_.clear();
    answer_.clear();
    // The callback reads answer_ when it is called, not when it is installed, so answerWith can
    // change the path between two commands.
    files_->setPathAsker([this](const PathRequest& request) {
        requests_.append(request);
        return answer_;
    });
}

void PatternFilesTest::cleanup()
{
    // The window goes first, then the process returns to its former folder, and only then is the
    // scratch folder deleted; otherwise the current directory would be one that no longer exists.
    window_.reset();
    QDir::setCurrent(previousFolder_);
    folder_.reset();
}

void PatternFilesTest::tick(std::initializer_list<int> cells)
{
    for (int k : cells) window_->findChild<QCheckBox*>(QStringLiteral("chk%1").arg(k))->setChecked(true);
}

led::LedPattern PatternFilesTest::sample() const
{
    led::LedPattern pattern;
    // Cells are numbered along the columns, seven to a column: 1 and 3 are in the first column, 9
    // in the second, 140 ends the twentieth and 280 is the last cell of the 40 × 7 grid. An error
    // at either end of the numbering would thus show.
    for (int k : {1, 3, 9, 140, 280}) pattern.setLit(k, true);
    return pattern;
}

void PatternFilesTest::setNumbers(const QString& speed, const QString& radius)
{
    window_->findChild<QLineEdit*>(QStringLiteral("edt1"))->setText(speed);
    window_->findChild<QLineEdit*>(QStringLiteral("edt2"))->setText(radius);
}

void PatternFilesTest::commandsCarryTheirCaptionsAndShortcuts()
{
    QMap<QString, QKeySequence> shortcuts;
    // Maps each caption to its shortcut. A caption that is absent yields an empty key sequence
    // from value(), so the comparisons below fail for a missing command as well as for a wrong
    // key.
    for (const QAction* action : window_->actions()) shortcuts.insert(action->text(), action->shortcut());
    QCOMPARE(shortcuts.value(QStringLiteral("Открыть рисунок…")), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(shortcuts.value(QStringLiteral("Сохранить рисунок как…")), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(shortcuts.value(QStringLiteral("Копировать код")), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    // For these three only the presence of the command is checked, not a shortcut.
    for (const char* caption : {"Открыть файл кода…", "Импорт изображения…", "Сохранить код как…"}) {
        QVERIFY2(shortcuts.contains(QString::fromUtf8(caption)), caption);
    }
}

void PatternFilesTest::patternSurvivesSaveAndOpen()
{
    // The second argument of apply is the name of the step; the tests pass an empty one because
    // they don't look at it.
    window_->drawing()->apply(sample(), QString());
    const QString path = inFolder(QStringLiteral("logo.txt"));
    answerWith(path);
    files_->savePatternAs();
    QCOMPARE(contentOf(path), QByteArray::fromStdString(led::patternText(sample())));
    // The saving flag is what tells a save request from an open request.
    QVERIFY(requests_.constLast().saving);

    // A new session: a fresh window opens the drawing again.
    window_ = std::make_unique<TForm1>();
    // The old window took its PatternFiles object with it, so the pointer is fetched anew and the
    // path callback installed again; without that the command would not get the fixed answer.
    files_ = window_->findChild<PatternFiles*>(QStringLiteral("patternFiles"));
    files_->setPathAsker([this](const PathRequest& request) {
        requests_.append(request);
        return answer_;
    });
    files_->openPattern();
    QVERIFY(window_->drawing()->pattern() == sample());
    QVERIFY(!requests_.constLast().saving);
    // After a successful open the remembered folder is the one that holds the chosen file.
    QCOMPARE(files_->lastFolder(), QDir(folder_->path()).absolutePath());
}

void PatternFilesTest::codeFileWrittenByTheButtonOpensIntoTheSameGrid()
{
    window_->drawing()->apply(sample(), QString());
    setNumbers(QStringLiteral("1500"), QStringLiteral("50"));
    window_->findChild<QPushButton*>(QStringLiteral("btn1"))->click();
    // The grid is emptied between writing and reading, so the match at the end can only come from
    // the file the button wrote.
    window_->drawing()->apply({}, QString());
    answerWith(inFolder(QStringLiteral("input.txt")));
    files_->openCodeFile();
    QVERIFY(window_->drawing()->pattern() == sample());
}

void PatternFilesTest::copiedAndSavedCodeAreTheButtonsBytes()
{
    // Cells 1, 3 and 9 with the numbers 1500 and 50 are the worked example, whose expected bytes
    // are kWorkedExampleFileBytes.
    tick({1, 3, 9});
    setNumbers(QStringLiteral("1500"), QStringLiteral("50"));
    files_->copyCode();
    // The clipboard text is turned back into UTF-8 and compared byte for byte, so line ends count
    // too.
    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), kWorkedExampleFileBytes);
    answerWith(inFolder(QStringLiteral("elsewhere.c")));
    files_->saveCodeAs();
    QCOMPARE(contentOf(inFolder(QStringLiteral("elsewhere.c"))), kWorkedExampleFileBytes);
    // The request's folder field holds more than a folder here: it ends in the file name that the
    // dialog suggests, which is the button's own input.txt.
    QVERIFY(requests_.constLast().folder.endsWith(QStringLiteral("/input.txt")));
    window_->findChild<QPushButton*>(QStringLiteral("btn1"))->click();
    QCOMPARE(contentOf(inFolder(QStringLiteral("input.txt"))), kWorkedExampleFileBytes);
    // Neither command touches the labels.
    QCOMPARE(window_->findChild<QLabel*>(QStringLiteral("lbl5"))->text(), QStringLiteral("407.643312101911"));
}

void PatternFilesTest::badNumbersGiveTheButtonsErrorAndChangeNothing()
{
    ErrorBoxRecorder recorder;
    // A known text put on the clipboard beforehand shows whether the failing copy overwrote it.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    setNumbers(QStringLiteral("abc"), QStringLiteral("50"));
    files_->copyCode();
    answerWith(inFolder(QStringLiteral("code.txt")));
    files_->saveCodeAs();
    window_->findChild<QPushButton*>(QStringLiteral("btn1"))->click();
    // One box each from the copy, the save and the button. The loop then compares all three with
    // the last, so they must be alike in everything ShownErrorBox compares.
    QCOMPARE(recorder.boxes.size(), 3);
    for (const ShownErrorBox& box : recorder.boxes) QCOMPARE(box, recorder.boxes.constLast());
    QCOMPARE(recorder.boxes.constFirst().text, QStringLiteral("'abc' is not a valid floating point value."));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    // The numbers are checked before the path is asked for, so a save that can't succeed never
    // opens the file dialog.
    QVERIFY(requests_.isEmpty());
    QVERIFY(!QFile::exists(inFolder(QStringLiteral("code.txt"))));
}

void PatternFilesTest::failuresLeaveGridAndTargetAsTheyWere_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name"); // in the scratch folder, or an absolute path
    QTest::addColumn<QByteArray>("content");
    // Only the beginning of the expected box text, with %1 for the path. A row can therefore stop
    // at a colon and leave the rest of the reader's wording open.
    QTest::addColumn<QString>("message");
    QTest::newRow("open missing") << "openPattern" << "missing.txt" << QByteArray()
                                  << "Cannot read %1: No such file or directory.";
    // The readers' errors in Russian, as the web page shows them.
    QTest::newRow("open not a pattern") << "openPattern" << "bad.txt" << QByteArray("#x\n")
                                        << "%1, строка 1, столбец 2: «x» — не «#» (горит) и не «.» (не горит)";
    QTest::newRow("open code that is none") << "openCodeFile" << "code.txt" << QByteArray("//1\r\nPORTB.3=1;\r\n")
                                            << "%1, строка 2: ";
    QTest::newRow("open a folder") << "openCodeFile" << "folder" << QByteArray() << "Cannot read %1: Is a directory.";
    QTest::newRow("save over a folder") << "savePatternAs" << "folder" << QByteArray()
                                        << "Cannot write %1: Is a directory.";
    QTest::newRow("save into a missing folder") << "saveCodeAs" << "missing/code.txt" << QByteArray()
                                                << "Cannot write %1: No such file or directory.";
    // /dev/full is a Linux device that can be opened but answers every write with "no space left",
    // which gives a full disk without filling one.
    QTest::newRow("save to a full disk") << "savePatternAs" << "/dev/full" << QByteArray()
                                         << "Cannot write %1: No space left on device.";
}

void PatternFilesTest::failuresLeaveGridAndTargetAsTheyWere()
{
    QFETCH(QString, command);
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    // Names are placed in the scratch folder, except an absolute one such as /dev/full, which is
    // used as it stands.
    const QString path = QDir::isAbsolutePath(name) ? name : inFolder(name);
    if (name == QStringLiteral("folder")) QVERIFY(QDir().mkdir(path));
    if (!content.isEmpty()) writeContent(path, content);
    window_->drawing()->apply(sample(), QString());
    // Valid numbers are needed for the saveCodeAs row. Without them the command would stop at the
    // number error and never reach the path.
    setNumbers(QStringLiteral("1500"), QStringLiteral("50"));
    // The listing is compared again after the command, so a temporary or half-written file left
    // beside the target would fail the test.
    const QStringList before = QDir(folder_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    ErrorBoxRecorder recorder;
    answerWith(path);
    QVERIFY(QMetaObject::invokeMethod(files_, [&] {
        if (command == QStringLiteral("openPattern")) files_->openPattern();
        if (command == QStringLiteral("openCodeFile")) files_->openCodeFile();
        if (command == QStringLiteral("savePatternAs")) files_->savePatternAs();
        if (command == QStringLiteral("saveCodeAs")) files_->saveCodeAs();
    }));
    // Exactly one box is expected, which also catches a command name in the data that matches none
    // of the four branches: nothing would run and no box would appear.
    QCOMPARE(recorder.boxes.size(), 1);
    QVERIFY2(recorder.boxes.constFirst().text.startsWith(message.arg(path)), qPrintable(recorder.boxes.constFirst().text));
    QVERIFY(window_->drawing()->pattern() == sample());
    QCOMPARE(QDir(folder_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // Rows without content have no file of their own to compare; for them the folder listing is
    // the check.
    if (!content.isEmpty()) QCOMPARE(contentOf(path), content);
}

void PatternFilesTest::cancelledDialogChangesNothing()
{
    ErrorBoxRecorder recorder;
    window_->drawing()->apply(sample(), QString());
    const QString folderBefore = files_->lastFolder();
    answerWith(QString());
    files_->openPattern();
    files_->importImage();
    files_->savePatternAs();
    // All three commands did ask, so the unchanged grid comes from the empty answer and not from a
    // command that stopped earlier.
    QCOMPARE(requests_.size(), 3);
    QVERIFY(recorder.boxes.isEmpty());
    QVERIFY(window_->drawing()->pattern() == sample());
    QCOMPARE(files_->lastFolder(), folderBefore);
    // A cancelled path question ends the import before the dialog is even created.
    QVERIFY(!window_->findChild<ImageImportDialog*>());
}

void PatternFilesTest::importedPictureShowsInThePreviewAndFillsTheGrid()
{
    const QString path = inFolder(QStringLiteral("bar.png"));
    QVERIFY(barPicture().save(path, "PNG"));
    answerWith(path);
    // Returns while the import dialog is still open, which is why the test can go on to work its
    // controls.
    files_->importImage();
    auto* dialog = window_->findChild<ImageImportDialog*>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    auto* preview = dialog->findChild<PatternPicture*>(QStringLiteral("preview"));
    auto* threshold = dialog->findChild<QSlider*>(QStringLiteral("threshold"));
    QCOMPARE(threshold->value(), 50);
    // The expected final grid, seven equal rows with ink in columns 4 and 5. The picture is placed
    // from column 3 and its own first column is empty margin, so the two black columns land on 4
    // and 5.
    const std::string bar = [] {
        std::string art;
        for (int row = 0; row < 7; ++row) art += "...##" + std::string(35, '.') + "\n";
        return art;
    }();
    // Cropped to its ink by default, the bar starts at the first column ...
    QCOMPARE(led::patternText(preview->pattern()).substr(0, 41), std::string("##") + std::string(38, '.') + "\n");
    // ... and with its margins kept, one column in.
    dialog->findChild<QCheckBox*>(QStringLiteral("keepMargins"))->setChecked(true);
    QCOMPARE(led::patternText(preview->pattern()).substr(0, 41), std::string(".##") + std::string(37, '.') + "\n");
    dialog->findChild<QSpinBox*>(QStringLiteral("firstColumn"))->setValue(3);
    QCOMPARE(led::patternText(preview->pattern()), bar);
    // Inverted, the transparent ground stays background and the black bar is no ink.
    dialog->findChild<QCheckBox*>(QStringLiteral("invert"))->setChecked(true);
    QVERIFY(preview->pattern() == led::LedPattern{});
    QVERIFY(window_->drawing()->pattern() == led::LedPattern{}); // nothing applied before the user accepts
    // Inversion is taken back before accepting, because accept puts into the grid what the preview
    // shows, and that was empty a moment ago.
    dialog->findChild<QCheckBox*>(QStringLiteral("invert"))->setChecked(false);
    dialog->accept();
    QCOMPARE(led::patternText(window_->drawing()->pattern()), bar);

    // The same dialog, with the settings as left, serves the next picture.
    files_->importImage();
    QCOMPARE(window_->findChildren<ImageImportDialog*>().size(), 1);
    QCOMPARE(dialog->findChild<QSpinBox*>(QStringLiteral("firstColumn"))->value(), 3);
    // Rejecting the second import leaves the bar from the first one in the grid.
    dialog->reject();
    QCOMPARE(led::patternText(window_->drawing()->pattern()), bar);
}

void PatternFilesTest::importRefusesWhatIsNoPicture_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    const QImage picture = barPicture();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // The first half of a PNG still has its signature, so the format is recognised and the failure
    // comes later, in the image data. The text row has no picture signature at all and fails at
    // the format, although both are stored as logo.png.
    QTest::newRow("corrupt") << png.left(png.size() / 2) << "Unable to read image data.";
    QTest::newRow("text") << QByteArray(led::patternText({}).c_str()) << "Unsupported image format.";
}

void PatternFilesTest::importRefusesWhatIsNoPicture()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString path = inFolder(QStringLiteral("logo.png"));
    writeContent(path, content);
    window_->drawing()->apply(sample(), QString());
    ErrorBoxRecorder recorder;
    answerWith(path);
    files_->importImage();
    QCOMPARE(recorder.boxes.size(), 1);
    QCOMPARE(recorder.boxes.constFirst().text, QStringLiteral("Cannot read %1 as a picture: %2").arg(path, reason));
    QVERIFY(window_->drawing()->pattern() == sample());
    const auto* dialog = window_->findChild<ImageImportDialog*>();
    // Both outcomes are accepted: no dialog was made, or one exists but stays hidden.
    QVERIFY(!dialog || !dialog->isVisible());
}

namespace {

// A white picture with black boxes, as PNG bytes.
QByteArray pngWith(int width, int height, const QList<QRect>& blocks)
{
    // Unlike barPicture this format has no transparency, so the import has to tell the ink from a
    // white ground.
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (const QRect& block : blocks) {
        // QRect's bottom and right are the last rows and columns inside it, hence <=. QRect(2, 0,
        // 3, 7) blackens x from 2 to 4 and y from 0 to 6.
        for (int y = block.top(); y <= block.bottom(); ++y) {
            for (int x = block.left(); x <= block.right(); ++x) picture.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

// Builds the expected text from cell numbers, so it can be compared with artRows or with the text
// of a grid.
std::string artOf(std::initializer_list<int> cells)
{
    led::LedPattern pattern;
    for (int k : cells) pattern.setLit(k, true);
    return led::patternText(pattern);
}

// The tooltip on the screen, as a screen reader finds it.
QAccessibleInterface* shownToolTip()
{
    // Qt shows a tooltip in a top-level label of its own with this object name. The visibility
    // test passes over one that is already hidden, and null means that no tooltip is showing.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("qtooltip_label") && widget->isVisible()) {
            return QAccessible::queryAccessibleInterface(widget);
        }
    }
    return nullptr;
}

} // namespace

void PatternFilesTest::openTakesEveryKindAndUndoSaysWhat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("undoItem");
    // A std::string column works only because the type is declared to Qt's metatype system at the
    // top.
    QTest::addColumn<std::string>("art");
    QTest::newRow("drawing") << "logo.txt" << QByteArray::fromStdString(led::patternText(sample()))
                             << "Отменить: открыть рисунок" << led::patternText(sample());
    // The issue's case: the button's input.txt, given to Открыть рисунок.
    QTest::newRow("code file") << "input.txt" << kWorkedExampleFileBytes << "Отменить: открыть файл кода"
                               << artOf({1, 3, 9});
    // The ink is three columns wide and seven high. Cropped to it, the scale is 1 : 1 and the bar
    // moves from x = 2 to the first column.
    QTest::newRow("picture") << "logo.png" << pngWith(8, 7, {QRect(2, 0, 3, 7)})
                             << "Отменить: импорт изображения" << artRows("###");
}

void PatternFilesTest::openTakesEveryKindAndUndoSaysWhat()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, undoItem);
    QFETCH(std::string, art);
    const QString path = inFolder(name);
    writeContent(path, content);
    ErrorBoxRecorder recorder;
    window_->show();
    window_->activateWindow();
    // Shortcuts are delivered only to an active window, so the key presses below would be lost
    // without this wait.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    auto* cell = window_->findChild<QCheckBox*>(QStringLiteral("chk20"));
    cell->setFocus();
    answerWith(path);
    // Ctrl+O is the command for opening a drawing, and all three rows go through it, the code file
    // and the picture included.
    QTest::keyClick(cell, Qt::Key_O, Qt::ControlModifier);
    // Only the picture row brings up the import dialog; the other two have filled the grid by now.
    if (auto* dialog = window_->findChild<ImageImportDialog*>(); dialog && dialog->isVisible()) dialog->accept();
    QVERIFY2(recorder.boxes.isEmpty(), qPrintable(recorder.boxes.isEmpty() ? QString() : recorder.boxes[0].text));
    QCOMPARE(led::patternText(window_->drawing()->pattern()), art);

    // The menu's undo item names the step; the command keeps its own name.
    QTest::keyClick(cell, Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = window_->findChild<QMenu*>(QStringLiteral("gridMenu"));
    QVERIFY(menu && menu->isVisible());
    QCOMPARE(menu->actions().constFirst()->text(), undoItem);
    menu->close();
    // The step's name appears only while the menu is open. Closing it puts the plain caption back.
    QCOMPARE(menu->actions().constFirst()->text(), QStringLiteral("Отменить"));
    // The shortcut reaches only the active window, which the closed menu
    // gives back in its own time.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(cell, Qt::Key_Z, Qt::ControlModifier);
    // The grid was empty before the open, so a single undo must bring back an empty pattern,
    // whatever kind of file was read.
    QVERIFY2(window_->drawing()->pattern() == led::LedPattern{}, led::patternText(window_->drawing()->pattern()).c_str());
}

void PatternFilesTest::copyCodeSaysHowManyLinesItCopied_data()
{
    QTest::addColumn<QList<int>>("cells");
    // The counts cover the Russian plural forms: 21 takes строка, 22 takes строки, 5 takes строк,
    // and 14 takes строк as well, although numbers ending in 4 otherwise go with строки.
    QTest::addColumn<QString>("notice");
    QTest::newRow("no cell: the closing block") << QList<int>{} << "Код скопирован: 5 строк";
    QTest::newRow("the worked example") << QList<int>{1, 3, 9} << "Код скопирован: 14 строк";
    QTest::newRow("two cells of column 4") << QList<int>{22, 28} << "Код скопирован: 21 строка";
    QTest::newRow("the first column") << QList<int>{1, 2, 3, 4, 5, 6, 7} << "Код скопирован: 22 строки";
}

void PatternFilesTest::copyCodeSaysHowManyLinesItCopied()
{
    QFETCH(QList<int>, cells);
    QFETCH(QString, notice);
    // tick takes an initializer list, which can't be made from a QList, so the cells are passed
    // one at a time.
    for (int k : cells) tick({k});
    setNumbers(QStringLiteral("1500"), QStringLiteral("50"));
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    auto* cell = window_->findChild<QCheckBox*>(QStringLiteral("chk100"));
    cell->setFocus();
    QTest::keyClick(cell, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QToolTip::text(), notice);
    QVERIFY(QToolTip::isVisible());
    QAccessibleInterface* tip = shownToolTip();
    QVERIFY(tip);
    QCOMPARE(tip->role(), QAccessible::ToolTip);
    QCOMPARE(tip->text(QAccessible::Name), notice);
    QVERIFY(!QGuiApplication::clipboard()->text().isEmpty());
    // Hides the notice so that the next row can't find this one's tooltip still on the screen.
    QToolTip::hideText();
}

void PatternFilesTest::importCropsFitsAndSaysTheScale_data()
{
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<bool>("keepMargins");
    QTest::addColumn<bool>("fitWidth");
    QTest::addColumn<std::string>("art");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<bool>("warned");
    // The ink is 10 × 14 in a 40 × 20 picture. Cropped, 14 / 7 gives scale 2 and 5 columns; with
    // margins, 20 / 7 gives 2.86 and 40 / 2.86 gives 14 columns. There the ink runs from 1.75 to
    // 5.25 columns, so the two outer columns are only a quarter covered and stay dark.
    const QByteArray framed = pngWith(40, 20, {QRect(5, 3, 10, 14)});
    QTest::newRow("cropped to the ink") << framed << false << false << artRows("#####")
                                        << "Масштаб 1 : 2 — 5 × 7 клеток." << false;
    QTest::newRow("margins kept") << framed << true << false << artRows("..###", 1, 5)
                                  << "Масштаб 1 : 2.86 — 14 × 7 клеток." << false;
    // Fitted to the height the scale is 1, and 60 of the 100 columns fall off the right edge.
    // Fitted to the width it is 100 / 40 = 2.5, and the height 7 / 2.5 = 2.8 becomes 3 rows,
    // placed in the middle of the seven.
    const QByteArray wide = pngWith(100, 7, {QRect(0, 0, 100, 7)});
    QTest::newRow("wide, fitted to the height") << wide << false << false << artRows(std::string(40, '#'))
                                                << "Масштаб 1 : 1 — 100 × 7 клеток; не поместились справа: "
                                                   "60 колонок." << false;
    QTest::newRow("wide, fitted to the width") << wide << false << true << artRows(std::string(40, '#'), 2, 4)
                                               << "Масштаб 1 : 2.5 — 40 × 3 клетки." << false;
    QList<QRect> lines;
    // Seven lines one pixel thick, at y = 0 to 60, leave an ink box 61 high, and 61 / 7 gives
    // 8.71. A line then fills only about 11 % of a cell's height, so no cell lights and the
    // warning must appear.
    for (int y = 0; y < 70; y += 10) lines.append(QRect(0, y, 20, 1));
    QTest::newRow("thin lines shrunk away") << pngWith(20, 70, lines) << false << false << artRows("")
                                            << "Масштаб 1 : 8.71 — 2 × 7 клеток." << true;
}

void PatternFilesTest::importCropsFitsAndSaysTheScale()
{
    QFETCH(QByteArray, png);
    QFETCH(bool, keepMargins);
    QFETCH(bool, fitWidth);
    QFETCH(std::string, art);
    QFETCH(QString, scale);
    QFETCH(bool, warned);
    const QString path = inFolder(QStringLiteral("picture.png"));
    writeContent(path, png);
    answerWith(path);
    files_->importImage();
    auto* dialog = window_->findChild<ImageImportDialog*>();
    QVERIFY(dialog && dialog->isVisible());
    // The rows count on these defaults: fitWidth is clicked only where a row asks for it, so
    // height fitting must already be chosen. The window is new for each row, so no earlier setting
    // carries over.
    QVERIFY(dialog->findChild<QRadioButton*>(QStringLiteral("fitHeight"))->isChecked());
    QVERIFY(!dialog->findChild<QCheckBox*>(QStringLiteral("keepMargins"))->isChecked());
    dialog->findChild<QCheckBox*>(QStringLiteral("keepMargins"))->setChecked(keepMargins);
    if (fitWidth) QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("fitWidth")), Qt::LeftButton);
    QCOMPARE(led::patternText(dialog->findChild<PatternPicture*>(QStringLiteral("preview"))->pattern()), art);
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("importScale"))->text(), scale);
    auto* warning = dialog->findChild<QLabel*>(QStringLiteral("importWarning"));
    QCOMPARE(warning->isVisible(), warned);
    // The warning names the share that survived, here 0 %.
    if (warned) QVERIFY2(warning->text().contains(QStringLiteral("лишь 0 %")), qPrintable(warning->text()));
    dialog->accept();
    QCOMPARE(led::patternText(window_->drawing()->pattern()), art);
}

// A picture that takes long to decode (many half-transparent rectangles,
// each blended over the whole picture) shows a progress dialog while the
// window goes on; its cancel button ends the decoding: no import dialog, no
// error, the drawing as it was. Without the cancel the decoding would end at
// its processor-time limit with an error box, which fails the test.
void PatternFilesTest::aSlowImportCanBeCancelled()
{
    QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="1000">)";
    // Each rectangle covers a million pixels, and half opacity means that none can simply
    // overwrite what lies below, so 200000 of them keep the decoder busy long enough for the
    // progress dialog to show.
    for (int i = 0; i < 200000; ++i) svg += R"(<rect width="1000" height="1000" opacity="0.5"/>)";
    svg += "</svg>";
    const QString path = inFolder(QStringLiteral("slow.svg"));
    writeContent(path, svg);
    window_->drawing()->apply(sample(), QString());
    ErrorBoxRecorder recorder;
    answerWith(path);
    bool cancelled = false;
    QTimer watcher;
    // importImage doesn't return until the decoding ends, but events are still handled meanwhile,
    // so this timer can look for the progress dialog from inside the call. The cancelled flag
    // keeps it to a single click.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* progress = window_->findChild<QProgressDialog*>(QStringLiteral("pictureDecodingProgress"));
        if (!progress || !progress->isVisible() || cancelled) return;
        cancelled = true;
        progress->findChild<QPushButton*>()->click();
    });
    watcher.start(20);
    files_->importImage();
    watcher.stop();
    // Without this check an import that ended early for another reason could look like a
    // successful cancel.
    QVERIFY2(cancelled, "the progress dialog never showed");
    QVERIFY(recorder.boxes.isEmpty());
    QVERIFY(window_->drawing()->pattern() == sample());
    const auto* dialog = window_->findChild<ImageImportDialog*>();
    QVERIFY(!dialog || !dialog->isVisible());
}

// A file with a second name is written in place, so that both names keep
// the new pattern; the window says it was not replaced whole.
void PatternFilesTest::aSaveThatKeepsHardLinksIsNoted()
{
    const QString path = inFolder(QStringLiteral("logo.txt"));
    const QString second = inFolder(QStringLiteral("second-name.txt"));
    // The old content makes the difference visible: replacing the file by renaming a new one over
    // it would leave "old" under the second name.
    writeContent(path, "old");
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()), 0);
    window_->drawing()->apply(sample(), QString());
    ErrorBoxRecorder recorder;
    answerWith(path);
    files_->savePatternAs();
    QVERIFY(recorder.boxes.isEmpty());
    // Read through the second name, which shows that the shared file itself was written.
    QCOMPARE(contentOf(second), QByteArray::fromStdString(led::patternText(sample())));
    // The note is a message box in the window and not an error, so the recorder must stay empty
    // while this one is found. The link count of 2 in its text is the file's own name and the
    // second one.
    auto* note = window_->findChild<QMessageBox*>(QStringLiteral("saveNote"));
    QVERIFY(note);
    // One language in the box: the catalogue's Russian sentence whole.
    QCOMPARE(note->text(), QStringLiteral("Файл %1 записан на месте, не целиком заново: у него несколько имён "
                                          "(жёстких ссылок: 2), и все они по-прежнему ведут к нему.")
                               .arg(path));
}

// A FIFO would keep the import waiting for a writer that never comes.
void PatternFilesTest::importRefusesAFifoAtOnce()
{
    const QString path = inFolder(QStringLiteral("logo.png"));
    // The FIFO has a picture's file name, so the refusal must come from the kind of file, not from
    // the name.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    ErrorBoxRecorder recorder;
    answerWith(path);
    files_->importImage();
    QCOMPARE(recorder.boxes.size(), 1);
    QCOMPARE(recorder.boxes.constFirst().text,
             QStringLiteral("Cannot read %1: it is a pipe (FIFO), not a picture file.").arg(path));
}

// A GIF without its trailer is imported as far as it goes, and a box over
// the import dialog says so in the window's language.
void PatternFilesTest::aPictureThatEndsEarlyIsImportedAndSaidSo()
{
    // 1 × 1, palette black and white, its one pixel black; the trailer left off.
    const QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                         ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00",
                         34);
    const QString path = inFolder(QStringLiteral("logo.gif"));
    // The array was given its length explicitly because the data contains zero bytes, where a
    // plain C string would end.
    writeContent(path, gif);
    ErrorBoxRecorder recorder;
    answerWith(path);
    files_->importImage();
    // The shortened picture counts as a success with a warning: no error box, and the import
    // dialog opens as usual.
    QVERIFY(recorder.boxes.isEmpty());
    auto* dialog = window_->findChild<ImageImportDialog*>();
    QVERIFY(dialog && dialog->isVisible());
    auto* warning = dialog->findChild<QMessageBox*>(QStringLiteral("pictureCutShortWarning"));
    QVERIFY(warning);
    QCOMPARE(warning->text(), QStringLiteral("Файл logo.gif обрывается раньше, чем кончается изображение; "
                                             "импортирована только его часть."));
}

LED_TEST_MAIN(PatternFilesTest)
#include "PatternFilesTest.moc"
