#pragma once
// The grid's file commands: patterns opened and saved as text art, a code
// file read back into the grid, a picture imported, and the code copied or
// saved elsewhere. Loading goes into the drawing as one step; every failure
// goes to the application's error box and changes nothing.
//
// Paths are asked for through a replaceable function (a file dialog in the
// program, a fixed answer in a test); the folder of the last path chosen is
// where the next dialog opens, for the rest of the session.

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace led::ui {

class Drawing;
class ImageImportDialog;
class LedApplication;
class TypedNumbers;

class PatternFiles : public QObject {
    Q_OBJECT

public:
    // What a command asks for when it needs a path.
    struct PathRequest {
        QString caption;
        QString folder;      // where to start; for a save, with a suggested name
        QString nameFilters; // as QFileDialog takes them, ";;" between filters
        bool saving = false; // a file to create or replace, not one that exists
    };
    // The chosen path, or an empty string when the user cancelled.
    using PathAsker = std::function<QString(const PathRequest& request)>;

    // The commands work on drawing, take the code's numbers from numbers and
    // show their dialogs over window; errors go to application's error box.
    // All four outlive this object, which is window's child.
    PatternFiles(Drawing& drawing, const TypedNumbers& numbers, LedApplication& application, QWidget* window);

    // Replaces the file dialog and returns the asker used so far.
    PathAsker setPathAsker(PathAsker asker);
    const QString& lastFolder() const { return lastFolder_; }

    // The commands, each run through the application's error guard.
    void openPattern();
    void savePatternAs();
    void openCodeFile();
    void importImage();
    void copyCode();
    void saveCodeAs();

private:
    // The path the user chooses, remembering its folder; empty when cancelled.
    QString askForPath(const QString& caption, const QString& nameFilters, bool saving,
                       const QString& suggestedName = {});
    QString askWithFileDialog(const PathRequest& request) const;
    std::string codeText() const;
    ImageImportDialog* importDialog();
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
