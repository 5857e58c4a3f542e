#pragma once
// The grid's file commands: patterns opened and saved as text art, a code
// file read back into the grid, a picture imported, and the code copied or
// saved elsewhere. Loading goes into the drawing as one step; every failure
// goes to the application's error box and changes nothing.
//
// Paths are asked for through a replaceable PathAsker; the folder of the last path chosen is
// where the next dialog opens, for the rest of the session.

#include "core/pattern/LedPattern.h"
#include "ui/app/PathAsker.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <string_view>

class QWidget;

namespace led {
class GreyImage;
}

namespace led::ui {

class Drawing;
class ImageImportDialog;
class LedApplication;
class TypedNumbers;

class PatternFiles : public QObject {
    Q_OBJECT

public:
    // The commands work on drawing, take the code's numbers from numbers and
    // show their dialogs over window; errors go to application's error box.
    // All four outlive this object, which is window's child.
    PatternFiles(Drawing& drawing, const TypedNumbers& numbers, LedApplication& application, QWidget* window);

    // Replaces the file dialog and returns the asker used so far.
    PathAsker setPathAsker(PathAsker asker);
    const QString& lastFolder() const { return lastFolder_; }

    // The commands, each run through the application's error guard. Open
    // takes a drawing, a code file or a picture, told by the first bytes
    // (led::fileKindOf); a picture goes on to the import dialog.
    void openPattern();
    void savePatternAs();
    void openCodeFile();
    void importImage();
    // Says what it copied, with a notice (announce) rather than a box.
    void copyCode();
    void saveCodeAs();

private:
    // Reads a file's text into a pattern; sourceName names the file in errors.
    using PatternReader = led::LedPattern (*)(std::string_view text, const std::string& sourceName);

    // Asks for a file, reads it with read and puts the pattern into the
    // drawing as one step named caption.
    void openInto(const QString& caption, const QString& nameFilters, PatternReader read);
    // The path the user chooses, remembering its folder; empty when cancelled.
    QString askForPath(const QString& caption, const QString& nameFilters, bool saving,
                       const QString& suggestedName = {});
    std::string codeText() const;
    ImageImportDialog* importDialog();
    // Decodes the picture at path in the background (the user may cancel),
    // then shows the import dialog for it over the window.
    void decodeAndShowImportDialog(const QString& path);
    void onImportAccepted();
    void guarded(const std::function<void()>& command) const;

    Drawing& drawing_;
    const TypedNumbers& numbers_;
    LedApplication& application_;
    QWidget* window_;
    PathAsker askForPath_;
    QString lastFolder_;
    ImageImportDialog* importDialog_ = nullptr; // made when first used
};

} // namespace led::ui
