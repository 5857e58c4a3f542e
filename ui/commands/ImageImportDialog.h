#pragma once
// The window that turns a picture into the grid's pattern: a threshold, an
// invert choice and the column the picture starts from, with a live picture
// of the 7 × 40 result. Its settings stay as the user left them for the next
// picture of the session.

#include "core/pattern/GreyImage.h"
#include "core/pattern/ImageToPattern.h"
#include "core/pattern/LedPattern.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLabel;
class QSlider;
class QSpinBox;

namespace led::ui {

class PatternPicture;

class ImageImportDialog : public QDialog {
    Q_OBJECT

public:
    explicit ImageImportDialog(QWidget* parent = nullptr);

    // The picture to import; fileName names it in the title.
    void setPicture(const led::GreyImage& picture, const QString& fileName);

    led::ImageImportSettings settings() const;
    // The grid as the current settings make it from the picture.
    led::LedPattern pattern() const;

private:
    void onSettingChanged();

    QSlider* threshold_;
    QLabel* thresholdValue_;
    QCheckBox* invert_;
    QSpinBox* firstColumn_;
    PatternPicture* preview_;
    std::optional<led::GreyImage> picture_;
};

} // namespace led::ui
