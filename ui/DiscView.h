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
class DiscPicture;
class TForm1;

class DiscView : public QWidget {
    Q_OBJECT

public:
    // Asks the user where to save the picture: returns the path, or an empty
    // text when the user cancels. filters are QFileDialog's name filters.
    using PathAsker = std::function<QString(QWidget* parent, const QString& caption, const QString& filters)>;

    // Shows form's view, making it on the first call, and brings it to the front.
    static DiscView* openFor(TForm1* form);

    // Replaces the file dialog, for instance in a test; returns the asker used so far.
    static PathAsker setPathAsker(PathAsker asker);

    // The model of the picture shown (the last good one), if any.
    const std::optional<led::DisplayModel>& shownModel() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    explicit DiscView(TForm1* form);

    void onInputsChanged();
    void onSaveImageClicked();
    // Dims the last picture and says why under it.
    void showFailure(const QString& message);

    void saveImage(const QString& path) const;
    void placeBesideForm();
    led::Rotation rotation() const;

    TForm1* form_;
    DiscPicture* picture_;
    QLabel* message_;
    QLabel* figures_;
    QLabel* warnings_;
    QCheckBox* anticlockwise_;
    QPushButton* saveImage_;
};
