#include "ui/app/LedApplication.h"

#include "core/ErrorText.h"
#include "core/Errors.h"
#include "core/FileLineError.h"
#include "ui/app/ApplicationTitle.h"
#include "ui/app/SystemDecimalSeparator.h"
#include "ui/app/WindowFont.h"

#include <QEvent>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QTranslator>

#include <exception>
#include <utility>

// The resource file's loader is declared by this macro, which works only
// outside every namespace.
static void loadResources() { Q_INIT_RESOURCE(ledcodegen); }

namespace led::ui {

namespace {

// The application icon: MAINICON.png in ui/app/ledcodegen.qrc.
const QString kIconResource = QStringLiteral(":/MAINICON");
const QByteArray kIconFormat = QByteArrayLiteral("png");

// Qt's own texts (file dialogs, standard buttons, a field's menu) in the
// window's language, whatever the user's locale: qtbase_ru.qm from Debian's
// qt6-translations-l10n. Only the base module's catalogue is read, the one
// these texts come from; the file is mapped, not parsed, so start-up stays
// cheap. Without it Qt's texts stay English and nothing else changes.
const QString kQtCatalogue = QStringLiteral("qtbase_ru");

// The reasons Qt gives for a picture it cannot read or write end up inside
// the program's own messages, which are English ("Cannot read logo.png as a
// picture: Unsupported image format."); they stay untranslated.
class InterfaceTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        const QByteArrayView from(context);
        if (from == "QImageReader" || from == "QImageWriter") return {};
        return QTranslator::translate(context, sourceText, disambiguation, n);
    }
};

void installQtTranslations(QApplication& application)
{
    auto* translator = new InterfaceTranslator(&application);
    if (translator->load(kQtCatalogue, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

// Shown for an exception that carries no message at all.
const std::string kUnknownErrorMessage = "Unknown error";

// The icon read as the PNG it is. Left to find the format itself, Qt would
// look the resource up in the MIME database and load every image format
// plugin on the system to ask whether it reads the file.
QIcon readIcon()
{
    QImageReader reader(kIconResource, kIconFormat);
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

} // namespace

LedApplication::LedApplication(int& argc, char** argv)
    : QApplication(argc, argv),
      title_(titleFromExecutablePath(applicationFilePath())),
      decimalSeparator_(decimalSeparatorOf(QLocale::system()))
{
    loadResources();
    // The window manager groups the program's windows under this name.
    setApplicationName(title_);
    setWindowIcon(readIcon());
    installWindowFont(kWineTahomaFile);
    installQtTranslations(*this);
}

LedApplication* LedApplication::instance() { return static_cast<LedApplication*>(QCoreApplication::instance()); }

void LedApplication::runEventHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const led::FileLineError& error) {
        // A pattern or code file that does not read, in the window's language,
        // as the web page says it.
        reportError(led::fileLineErrorText(error, led::Language::Russian));
    } catch (const led::Exception& error) {
        reportError(error.message());
    } catch (const std::exception& error) {
        // Not one of the program's own errors, so a fault: still better shown
        // than ending the program and losing what the user typed.
        reportError(error.what());
    } catch (...) {
        reportError(kUnknownErrorMessage);
    }
}

void LedApplication::reportError(const std::string& message)
{
    presentErrorBox_(title_, QString::fromStdString(led::messageForDisplay(message)));
}

LedApplication::ErrorBoxPresenter LedApplication::setErrorBoxPresenter(ErrorBoxPresenter presenter)
{
    return std::exchange(presentErrorBox_, std::move(presenter));
}

bool LedApplication::event(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange) decimalSeparator_ = decimalSeparatorOf(QLocale::system());
    return QApplication::event(event);
}

void LedApplication::showCriticalBox(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, activeWindow());
    // Messages repeat what the user typed, which must show as typed, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace led::ui
