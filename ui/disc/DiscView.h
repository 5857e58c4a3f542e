#pragma once
// Вид диска: a window beside the main one that shows the spinning display as
// the code file will draw it (core/display/DisplayModel.h), with its figures
// and warnings. It follows every change of the grid and every edit of the
// speed and radius at once; while a text cannot be worked out, the last good
// picture stays, dimmed, with the reason under it, and no error box opens.
// It is made when first opened and stays, hidden, when closed.

#include "core/display/DisplayModel.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace led::ui {

class DiscPicture;
class Drawing;
class LedApplication;
class TypedNumbers;

class DiscView : public QWidget {
    Q_OBJECT

public:
    // Asks the user where to save the picture: returns the path, or an empty
    // text when the user cancels. filters are QFileDialog's name filters.
    using PathAsker = std::function<QString(QWidget* parent, const QString& caption, const QString& filters)>;

    // Shows the view of window, making it on the first call, and brings it to
    // the front. It follows drawing and numbers, and its errors go to
    // application's error box; all four outlive it.
    static DiscView* openFor(const Drawing& drawing, const TypedNumbers& numbers, LedApplication& application,
                             QWidget* window);

    // Replaces the file dialog, for instance in a test; returns the asker used so far.
    static PathAsker setPathAsker(PathAsker asker);

    // The model of the picture shown (the last good one), if any.
    const std::optional<led::DisplayModel>& shownModel() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    DiscView(const Drawing& drawing, const TypedNumbers& numbers, LedApplication& application, QWidget* window);

    void onInputsChanged();
    void onSaveImageClicked();
    // Dims the last picture and says why under it.
    void showFailure(const QString& message);

    void saveImage(const QString& path) const;
    void placeBesideWindow();
    led::Rotation rotation() const;

    const Drawing& drawing_;
    const TypedNumbers& numbers_;
    LedApplication& application_;
    QWidget* window_;
    DiscPicture* picture_;
    QLabel* message_;
    QLabel* figures_;
    QLabel* warnings_;
    QCheckBox* anticlockwise_;
    QPushButton* saveImage_;
};

} // namespace led::ui
