// A long random session against the real window: typing edge-case texts into
// both fields, ticking and unticking cells by mouse and keyboard, pressing the
// button by mouse and keyboard, dismissing error boxes, and now and then
// putting a fault in the code file's place. After every action the window must
// hold exactly what the actions made it hold; after every press its labels,
// its code file and its error box must agree with the core's own answer for
// the same inputs, worked out beside it in a second folder.
//
// The seed and the number of actions are printed and can be set with
// LEDCODEGEN_SESSION_SEED and LEDCODEGEN_SESSION_ACTIONS, so that a failing
// session can be replayed; a failure prints the actions that led to it.

#include "CodeFilePlace.h"
#include "ErrorBoxRecorder.h"
#include "LedTestMain.h"
#include "NumberTextGenerator.h"
#include "ReferenceRun.h"
#include "SessionRandom.h"

#include "core/ErrorText.h"
#include "core/pattern/LedPattern.h"
#include "ui/window/Unit1.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

using namespace led::ui;

namespace {

// The session run when the environment names no other.
constexpr std::uint64_t kDefaultSeed = 20240606;
constexpr std::uint64_t kDefaultActionCount = 3000;

// How many of the last actions a failure report lists.
constexpr std::size_t kTrailLength = 40;

// A field's text is typed over rather than added to once it is this long,
// which keeps it far below QLineEdit's limit of 32767 characters.
constexpr qsizetype kLongestFieldText = 2000;

// The share of error boxes shown as the real modal box and closed as a user
// would; the others are only recorded.
constexpr int kRealErrorBoxPercent = 15;

const std::string kStaleFileContent = "left from an earlier run\r\n";

std::uint64_t settingFromEnvironment(const char* name, std::uint64_t fallback)
{
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const std::uint64_t value = std::strtoull(text, &end, 10);
    if (*end) qFatal("%s must be a whole number, not '%s'", name, text);
    return value;
}

// The text with tabs and characters outside ASCII written as escapes, for
// the printed trail of actions.
QString printable(const QString& text)
{
    constexpr qsizetype kShownLength = 60;
    if (text.size() > kShownLength)
        return printable(text.first(kShownLength / 2)) + QStringLiteral("...(%1 in all)...").arg(text.size())
               + printable(text.last(kShownLength / 2));
    QString result = QStringLiteral("\"");
    for (QChar c : text) {
        if (c == u'\t') result += QStringLiteral("\\t");
        else if (c.unicode() < 0x80) result += c;
        else result += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
    }
    return result + u'"';
}

QByteArray bytes(const std::string& text) { return QByteArray::fromStdString(text); }

// How many UTF-16 units Backspace removes from the end of text: a surrogate
// pair goes as one character.
qsizetype lastCharacterLength(const QString& text)
{
    if (text.size() >= 2 && text.back().isLowSurrogate() && text[text.size() - 2].isHighSurrogate()) return 2;
    return text.isEmpty() ? 0 : 1;
}

QPoint centreOf(const QWidget* widget) { return widget->geometry().center(); }

} // namespace

class RandomSessionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomSessionAgreesWithTheCore();

private:
    // What the actions have made of the window.
    struct Expected {
        QString speed;
        QString radius;
        std::array<bool, led::kCellCount> lit{};
        QString period;
        QString count;
    };
    struct Tally {
        int presses = 0;
        int successes = 0;
        int timingFailures = 0;
        int fileStageFailures = 0;
        int realErrorBoxes = 0;
    };

    void runOneAction();
    void typeIntoAField();
    void toggleACell();
    void untickTheCellsFrom(int first);
    void changeTheCodeFileFault();
    void pressTheButton();
    void checkThePress(const std::string& contentBefore, const ReferenceOutcome& expected);
    void checkTheWindow();

    void focusField(QLineEdit* field);
    void enterText(const QString& text);
    void typeKeys(const QString& text);
    void clickAt(QPoint position);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void toggleCellByMouse(int k);
    void presentErrorBox(const QString& caption, const QString& text);
    void closeTheRealErrorBox();

    void note(const QString& action);
    void printTrail() const;

    std::filesystem::path windowFolder() const { return windowFolder_->path().toStdString(); }
    std::filesystem::path referenceFolder() const { return referenceFolder_->path().toStdString(); }
    QWindow* window() const { return form_->windowHandle(); }

    std::uint64_t seed_ = 0;
    std::uint64_t actionCount_ = 0;
    std::uint64_t actionNumber_ = 0;
    std::optional<SessionRandom> random_;
    std::unique_ptr<QTemporaryDir> windowFolder_;
    std::unique_ptr<QTemporaryDir> referenceFolder_;
    QString previousFolder_;

    std::unique_ptr<TForm1> form_;
    QLineEdit* speedField_ = nullptr;
    QLineEdit* radiusField_ = nullptr;
    QPushButton* button_ = nullptr;
    QLabel* periodLabel_ = nullptr;
    QLabel* countLabel_ = nullptr;
    std::array<QCheckBox*, led::kCellCount> cells_{};

    Expected expected_;
    QList<ShownErrorBox> shownBoxes_;
    // The real box last shown, and whether it was the critical box with only
    // an OK button; checked after it is closed, so that a failing check
    // cannot leave it open.
    std::optional<ShownErrorBox> realBoxSeen_;
    bool realBoxLooksRight_ = true;
    LedApplication::ErrorBoxPresenter realErrorBox_;
    Tally tally_;
    std::deque<QString> trail_;
};

void RandomSessionTest::initTestCase()
{
    seed_ = settingFromEnvironment("LEDCODEGEN_SESSION_SEED", kDefaultSeed);
    actionCount_ = settingFromEnvironment("LEDCODEGEN_SESSION_ACTIONS", kDefaultActionCount);
    random_.emplace(seed_);
    const led::DecimalSeparator& separator = LedApplication::instance()->decimalSeparator();
    qInfo("random session: seed %llu, %llu actions, decimal separator '%s'; replay with "
          "LEDCODEGEN_SESSION_SEED=%llu LEDCODEGEN_SESSION_ACTIONS=%llu under the same locale",
          static_cast<unsigned long long>(seed_), static_cast<unsigned long long>(actionCount_),
          std::string(separator.text()).c_str(), static_cast<unsigned long long>(seed_),
          static_cast<unsigned long long>(actionCount_));
    if (const char* wanted = std::getenv("LEDCODEGEN_SESSION_SEPARATOR"))
        QCOMPARE(QString::fromStdString(std::string(separator.text())), QString::fromUtf8(wanted));

    windowFolder_ = std::make_unique<QTemporaryDir>();
    referenceFolder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(windowFolder_->isValid() && referenceFolder_->isValid());
    previousFolder_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(windowFolder_->path()));

    realErrorBox_ = LedApplication::instance()->setErrorBoxPresenter(
        [this](const QString& caption, const QString& text) { presentErrorBox(caption, text); });

    form_ = std::make_unique<TForm1>();
    speedField_ = form_->findChild<QLineEdit*>("edt1");
    radiusField_ = form_->findChild<QLineEdit*>("edt2");
    button_ = form_->findChild<QPushButton*>("btn1");
    periodLabel_ = form_->findChild<QLabel*>("lbl5");
    countLabel_ = form_->findChild<QLabel*>("lbl6");
    QVERIFY(speedField_ && radiusField_ && button_ && periodLabel_ && countLabel_);
    for (int k = 1; k <= led::kCellCount; ++k) {
        cells_[k - 1] = form_->findChild<QCheckBox*>(QStringLiteral("chk%1").arg(k));
        QVERIFY(cells_[k - 1]);
    }
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void RandomSessionTest::cleanupTestCase()
{
    form_.reset();
    if (realErrorBox_) LedApplication::instance()->setErrorBoxPresenter(realErrorBox_);
    QDir::setCurrent(previousFolder_);
}

void RandomSessionTest::randomSessionAgreesWithTheCore()
{
    checkTheWindow();
    for (actionNumber_ = 1; actionNumber_ <= actionCount_; ++actionNumber_) {
        runOneAction();
        if (!QTest::currentTestFailed()) checkTheWindow();
        if (QTest::currentTestFailed()) {
            printTrail();
            return;
        }
    }
    qInfo("random session: %d presses: %d succeeded, %d failed in the timing, %d in the file stage; "
          "%d error boxes shown as the real box",
          tally_.presses, tally_.successes, tally_.timingFailures, tally_.fileStageFailures, tally_.realErrorBoxes);
    // A long session that never reached one of the outcomes tested too little.
    if (actionCount_ >= 2000) {
        QVERIFY(tally_.successes > 0);
        QVERIFY(tally_.timingFailures > 0);
        QVERIFY(tally_.fileStageFailures > 0);
        QVERIFY(tally_.realErrorBoxes > 0);
    }
}

void RandomSessionTest::runOneAction()
{
    const int draw = random_->below(100);
    if (draw < 30) typeIntoAField();
    else if (draw < 70) toggleACell();
    else if (draw < 71) untickTheCellsFrom(random_->between(1, led::kCellCount));
    else if (draw < 75) changeTheCodeFileFault();
    else pressTheButton();
}

void RandomSessionTest::typeIntoAField()
{
    const bool speed = random_->percent(50);
    QLineEdit* field = speed ? speedField_ : radiusField_;
    QString& text = speed ? expected_.speed : expected_.radius;
    const char* name = speed ? "edt1" : "edt2";
    focusField(field);
    if (QTest::currentTestFailed()) return;

    const int how = random_->below(10);
    if (how < 1 && text.size() < kLongestFieldText) {
        const QString added = randomNumberText(*random_);
        note(QStringLiteral("add %1 to %2").arg(printable(added), name));
        key(Qt::Key_End);
        enterText(added);
        text += added;
    } else if (how < 3) {
        const int count = random_->between(1, 3);
        note(QStringLiteral("Backspace %1 times at the end of %2").arg(count).arg(name));
        key(Qt::Key_End);
        for (int i = 0; i < count; ++i) {
            key(Qt::Key_Backspace);
            text.chop(lastCharacterLength(text));
        }
    } else {
        const QString typed = randomNumberText(*random_);
        note(QStringLiteral("type %1 over %2").arg(printable(typed), name));
        key(Qt::Key_A, Qt::ControlModifier);
        if (typed.isEmpty()) key(random_->pick({Qt::Key_Backspace, Qt::Key_Delete}));
        else enterText(typed);
        text = typed;
    }
}

void RandomSessionTest::toggleACell()
{
    // The first two columns more often, so that the last ticked cell is
    // sometimes near the start of the grid.
    const int k = random_->percent(30) ? random_->between(1, 14) : random_->between(1, led::kCellCount);
    if (random_->percent(50)) {
        note(QStringLiteral("click chk%1").arg(k));
        toggleCellByMouse(k);
    } else {
        note(QStringLiteral("Space on chk%1").arg(k));
        cells_[k - 1]->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), cells_[k - 1]);
        key(Qt::Key_Space);
        expected_.lit[k - 1] = !expected_.lit[k - 1];
    }
}

void RandomSessionTest::untickTheCellsFrom(int first)
{
    note(QStringLiteral("click every ticked cell from chk%1 on").arg(first));
    for (int k = first; k <= led::kCellCount; ++k)
        if (expected_.lit[k - 1]) toggleCellByMouse(k);
}

void RandomSessionTest::toggleCellByMouse(int k)
{
    clickAt(centreOf(cells_[k - 1]));
    expected_.lit[k - 1] = !expected_.lit[k - 1];
}

void RandomSessionTest::changeTheCodeFileFault()
{
    // Faults come seldom and go soon, so that most presses can write the file.
    if (codeFileFaultIn(windowFolder()) == CodeFileFault::None && !random_->percent(30)) return;
    const CodeFileFault next = codeFileFaultIn(windowFolder()) != CodeFileFault::None
                                   ? CodeFileFault::None
                                   : random_->pick({CodeFileFault::Directory, CodeFileFault::LinkToFullDevice,
                                                    CodeFileFault::LinkIntoMissingFolder});
    placeCodeFileFault(windowFolder(), next);
    note(QStringLiteral("code file's place now %1")
             .arg(QString::fromStdString(codeFilePlaceContent(windowFolder()))));
}

void RandomSessionTest::pressTheButton()
{
    if (codeFileFaultIn(windowFolder()) == CodeFileFault::None && random_->percent(30))
        writeCodeFilePlace(windowFolder(), kStaleFileContent);
    const std::string contentBefore = codeFilePlaceContent(windowFolder());
    copyCodeFilePlace(windowFolder(), referenceFolder());
    ReferenceInputs inputs{expected_.speed.toStdString(), expected_.radius.toStdString(), expected_.lit};
    const ReferenceOutcome outcome = runReference(inputs, LedApplication::instance()->decimalSeparator(),
                                                  referenceFolder() / led::kCodeFileName);

    switch (random_->below(4)) {
    case 0:
        note(QStringLiteral("click btn1"));
        clickAt(centreOf(button_));
        break;
    default: {
        const Qt::Key pressed = random_->pick({Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter});
        note(QStringLiteral("%1 on btn1").arg(QKeySequence(pressed).toString()));
        button_->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), button_);
        key(pressed);
    }
    }
    if (QTest::currentTestFailed()) return;
    checkThePress(contentBefore, outcome);
}

void RandomSessionTest::checkThePress(const std::string& contentBefore, const ReferenceOutcome& expected)
{
    ++tally_.presses;
    const std::string contentAfter = codeFilePlaceContent(windowFolder());
    QCOMPARE(bytes(contentAfter), bytes(codeFilePlaceContent(referenceFolder())));

    if (expected.pointPeriod) {
        QVERIFY(expected.pointCount);
        expected_.period = QString::fromStdString(*expected.pointPeriod);
        expected_.count = QString::fromStdString(*expected.pointCount);
    } else {
        // A failing timing changes nothing at all.
        QVERIFY(expected.errorMessage);
        QCOMPARE(bytes(contentAfter), bytes(contentBefore));
    }

    if (expected.errorMessage) {
        const ShownErrorBox box{LedApplication::instance()->title(),
                                QString::fromStdString(led::messageForDisplay(*expected.errorMessage))};
        note(QStringLiteral("  error box: %1").arg(printable(box.text)));
        QCOMPARE(shownBoxes_.size(), 1);
        QCOMPARE(shownBoxes_.front().text, box.text);
        QCOMPARE(shownBoxes_.front().caption, box.caption);
        if (realBoxSeen_) {
            QCOMPARE(realBoxSeen_->text, box.text);
            QCOMPARE(realBoxSeen_->caption, box.caption);
            QVERIFY2(realBoxLooksRight_, "the error box is not the critical plain-text box with one OK button");
        }
        ++(expected.pointPeriod ? tally_.fileStageFailures : tally_.timingFailures);
    } else {
        note(QStringLiteral("  shown %1 and %2").arg(printable(expected_.period), printable(expected_.count)));
        QCOMPARE(shownBoxes_.size(), 0);
        ++tally_.successes;
    }
    // The user has read the box and closed it.
    shownBoxes_.clear();
    realBoxSeen_.reset();
}

void RandomSessionTest::checkTheWindow()
{
    QCOMPARE(speedField_->text(), expected_.speed);
    QCOMPARE(radiusField_->text(), expected_.radius);
    for (int k = 1; k <= led::kCellCount; ++k) {
        if (cells_[k - 1]->isChecked() != expected_.lit[k - 1])
            QFAIL(qPrintable(QStringLiteral("chk%1 is %2ticked").arg(k).arg(expected_.lit[k - 1] ? "un" : "")));
    }
    QCOMPARE(periodLabel_->text(), expected_.period);
    QCOMPARE(countLabel_->text(), expected_.count);
    QCOMPARE(QApplication::activeWindow(), form_.get());
}

void RandomSessionTest::focusField(QLineEdit* field)
{
    if (random_->percent(50)) {
        const QRect area = field->geometry();
        clickAt(area.topLeft() + QPoint(random_->between(2, area.width() - 3), random_->between(2, area.height() - 3)));
    } else {
        field->setFocus(Qt::TabFocusReason);
    }
    QCOMPARE(QApplication::focusWidget(), field);
}

void RandomSessionTest::enterText(const QString& text)
{
    // A tab cannot be typed into a field, since the Tab key moves on to the
    // next control; it comes in by pasting.
    if (text.contains(u'\t') || random_->percent(15)) {
        QGuiApplication::clipboard()->setText(text);
        key(Qt::Key_V, Qt::ControlModifier);
    } else {
        typeKeys(text);
    }
}

void RandomSessionTest::typeKeys(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() > 0x20 && c.unicode() < 0x7f) {
            QTest::keyClick(window(), c.toLatin1());
        } else if (c == u' ') {
            QTest::keyClick(window(), Qt::Key_Space);
        } else {
            // A character with no key of its own, as an input method sends it.
            const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, window(), Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
            i += length - 1;
        }
    }
}

void RandomSessionTest::clickAt(QPoint position) { QTest::mouseClick(window(), Qt::LeftButton, {}, position); }

void RandomSessionTest::key(Qt::Key key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(window(), key, modifiers); }

void RandomSessionTest::presentErrorBox(const QString& caption, const QString& text)
{
    shownBoxes_.append({caption, text});
    if (random_->percent(kRealErrorBoxPercent)) {
        ++tally_.realErrorBoxes;
        QTimer::singleShot(0, this, &RandomSessionTest::closeTheRealErrorBox);
        realErrorBox_(caption, text);
        // A window manager gives the focus back to the window when the box
        // closes; the offscreen platform leaves that to the program.
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
}

void RandomSessionTest::closeTheRealErrorBox()
{
    // The box takes keys once it is the active window, as for a user.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isActiveWindow()) {
        QTimer::singleShot(1, this, &RandomSessionTest::closeTheRealErrorBox);
        return;
    }
    realBoxSeen_ = ShownErrorBox{box->windowTitle(), box->text()};
    realBoxLooksRight_ = box->icon() == QMessageBox::Critical && box->standardButtons() == QMessageBox::Ok
                         && box->textFormat() == Qt::PlainText;
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    switch (ok ? random_->below(4) : 1) {
    case 0:
        note(QStringLiteral("  closing the error box by clicking OK"));
        QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, ok->mapTo(box, ok->rect().center()));
        break;
    default: {
        const Qt::Key pressed = random_->pick({Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space});
        note(QStringLiteral("  closing the error box with %1").arg(QKeySequence(pressed).toString()));
        QTest::keyClick(box->windowHandle(), pressed);
    }
    }
    // Should the box have stayed open, it is closed here all the same, so
    // that the session ends with a failure instead of waiting for ever.
    QTimer::singleShot(0, box, [box] {
        if (box->isVisible()) {
            QTest::qFail("the error box stayed open", __FILE__, __LINE__);
            box->reject();
        }
    });
}

void RandomSessionTest::note(const QString& action)
{
    trail_.push_back(action.startsWith(u' ') ? action : QStringLiteral("#%1 %2").arg(actionNumber_).arg(action));
    if (trail_.size() > kTrailLength) trail_.pop_front();
}

void RandomSessionTest::printTrail() const
{
    qInfo("random session with seed %llu failed at action %llu; the last actions were:",
          static_cast<unsigned long long>(seed_), static_cast<unsigned long long>(actionNumber_));
    for (const QString& action : trail_) qInfo("  %s", qPrintable(action));
}

LED_TEST_MAIN(RandomSessionTest)
#include "RandomSessionTest.moc"
