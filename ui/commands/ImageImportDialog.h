#pragma once
// The window that turns a picture into the grid's pattern: a threshold, an
// invert choice, the column the picture starts from, the side it is fitted to
// and whether its margins are kept (it is cropped to its ink otherwise), with
// a live picture of the 7 × 40 result, the scale and a warning when the
// shrink loses most of the ink. Its settings stay as the user left them for
// the next picture of the session.

#include "core/pattern/GreyImage.h"
#include "core/pattern/ImageToPattern.h"
#include "core/pattern/PictureImport.h"
#include "core/pattern/LedPattern.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLabel;
class QRadioButton;
class QSlider;
class QSpinBox;

namespace led::ui {

class LedApplication;
class PatternPicture;

class ImageImportDialog : public QDialog {
    Q_OBJECT

public:
    // application gives the decimal separator of the scale it states.
    explicit ImageImportDialog(const LedApplication& application, QWidget* parent = nullptr);

    // The picture to import; fileName names it in the title.
    void setPicture(const led::GreyImage& picture, const QString& fileName);

    led::PictureImportSettings settings() const;
    // The grid as the current settings make it from the picture.
    led::LedPattern pattern() const;

private:
    void onSettingChanged();

    QSlider* threshold_;
    QLabel* thresholdValue_;
    QCheckBox* invert_;
    QSpinBox* firstColumn_;
    QCheckBox* keepMargins_;
    QRadioButton* fitHeight_;
    QRadioButton* fitWidth_;
    QLabel* scale_;
    QLabel* warning_;
    PatternPicture* preview_;
    const LedApplication& application_;
    std::optional<led::GreyImage> picture_;
};

} // namespace led::ui
