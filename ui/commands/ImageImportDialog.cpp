/*
 * Lets the user tune how a grey picture becomes a grid pattern, redoing the import at each change
 * of a setting. The widgets hold the settings; settings() gathers them, and both the preview and
 * pattern() pass them to the same importPicture call, so what is accepted is what was previewed. A
 * picture arrives through setPicture, before which the preview and the result are empty patterns.
 */
#include "ui/commands/ImageImportDialog.h"

#include "ui/app/LabelCaption.h"
#include "ui/app/LedApplication.h"
#include "ui/app/WarningColour.h"
#include "ui/commands/ImportSummaryText.h"
#include "ui/drawing/PatternPicture.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace led::ui {

ImageImportDialog::ImageImportDialog(const LedApplication& application, QWidget* parent)
    : QDialog(parent),
      threshold_(new QSlider(Qt::Horizontal)),
      thresholdValue_(new QLabel),
      invert_(new QCheckBox(labelCaption(led::Label::InvertPicture))),
      firstColumn_(new QSpinBox),
      keepMargins_(new QCheckBox(labelCaption(led::Label::KeepMargins))),
      fitHeight_(new QRadioButton(labelCaption(led::Label::FitHeight))),
      fitWidth_(new QRadioButton(labelCaption(led::Label::FitWidth))),
      scale_(new QLabel),
      warning_(new QLabel),
      preview_(new PatternPicture),
      application_(application)
{
    setObjectName(QStringLiteral("imageImportDialog"));
    threshold_->setObjectName(QStringLiteral("threshold"));
    threshold_->setRange(0, led::kMaxThresholdPercent);
    // Initial values are set before the signals are connected, so onSettingChanged does not run on
    // a half-built dialog.
    threshold_->setValue(led::kDefaultThresholdPercent);
    threshold_->setAccessibleName(QStringLiteral("Порог яркости"));
    invert_->setObjectName(QStringLiteral("invert"));
    firstColumn_->setObjectName(QStringLiteral("firstColumn"));
    // Columns are counted from 1 here, as a user counts them.
    firstColumn_->setRange(1, led::kColumnCount);
    keepMargins_->setObjectName(QStringLiteral("keepMargins"));
    fitHeight_->setObjectName(QStringLiteral("fitHeight"));
    fitWidth_->setObjectName(QStringLiteral("fitWidth"));
    // One of the two must start checked: settings() looks only at fitWidth_ and takes its being
    // off as fit to height.
    fitHeight_->setChecked(true);
    scale_->setObjectName(QStringLiteral("importScale"));
    scale_->setWordWrap(true);
    warning_->setObjectName(QStringLiteral("importWarning"));
    warning_->setWordWrap(true);
    showAsWarning(warning_);
    // Stays hidden until an import gives a warning, since onSettingChanged returns before touching
    // it while there is no picture.
    warning_->hide();
    preview_->setObjectName(QStringLiteral("preview"));
    preview_->setAccessibleName(QStringLiteral("Результат"));

    auto* thresholdRow = new QHBoxLayout;
    thresholdRow->addWidget(threshold_);
    thresholdRow->addWidget(thresholdValue_);
    auto* form = new QFormLayout;
    form->addRow(labelCaption(led::Label::Threshold), thresholdRow);
    form->addRow(QString(), invert_);
    form->addRow(labelCaption(led::Label::PictureColumn), firstColumn_);
    auto* fitRow = new QHBoxLayout;
    fitRow->addWidget(fitHeight_);
    fitRow->addWidget(fitWidth_);
    form->addRow(labelCaption(led::Label::Fit), fitRow);
    form->addRow(QString(), keepMargins_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Only the caption changes; the button keeps its accept role, so the accepted signal below
    // still comes from it.
    buttons->button(QDialogButtonBox::Ok)->setText(labelCaption(led::Label::Apply));
    buttons->button(QDialogButtonBox::Cancel)->setText(labelCaption(led::Label::Cancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The widgets were made without a parent. Installing this layout on the dialog makes them its
    // children, which gives them an owner and lets the two radio buttons exclude each other.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(preview_, 0, Qt::AlignHCenter);
    layout->addWidget(scale_);
    layout->addWidget(warning_);
    layout->addWidget(buttons);

    connect(threshold_, &QSlider::valueChanged, this, &ImageImportDialog::onSettingChanged);
    connect(invert_, &QCheckBox::toggled, this, &ImageImportDialog::onSettingChanged);
    connect(firstColumn_, &QSpinBox::valueChanged, this, &ImageImportDialog::onSettingChanged);
    connect(keepMargins_, &QCheckBox::toggled, this, &ImageImportDialog::onSettingChanged);
    // Watching one of the pair is enough: choosing either button toggles fitWidth_, and connecting
    // both would import twice for one click.
    connect(fitWidth_, &QRadioButton::toggled, this, &ImageImportDialog::onSettingChanged);
    // With no picture yet, this fills in the threshold's percentage and gives the preview an empty
    // pattern.
    onSettingChanged();
}

void ImageImportDialog::setPicture(const led::GreyImage& picture, const QString& fileName)
{
    // The dialog keeps its own copy, because every later change of a setting imports again from
    // the full picture and not from the previous result.
    picture_ = picture;
    setWindowTitle(QStringLiteral("Импорт изображения — %1").arg(fileName));
    // Called by hand, since a new picture changes no widget and so sends no signal. The settings
    // are left as they were and apply to the new picture.
    onSettingChanged();
}

led::PictureImportSettings ImageImportDialog::settings() const
{
    // The spin box counts from 1 and the import from 0, so column 1 on screen becomes firstColumn
    // 0, and 5 becomes 4.
    return {.scaling = {.thresholdPercent = threshold_->value(),
                        .invert = invert_->isChecked(),
                        .firstColumn = firstColumn_->value() - 1,
                        .fit = fitWidth_->isChecked() ? led::PictureFit::Width : led::PictureFit::Height},
            .keepMargins = keepMargins_->isChecked()};
}

led::LedPattern ImageImportDialog::pattern() const
{
    // Computed anew from the widgets at each call, so it can also be read after the dialog has
    // been accepted, as PatternFiles does.
    return picture_ ? led::importPicture(*picture_, settings()).pattern : led::LedPattern{};
}

void ImageImportDialog::onSettingChanged()
{
    // Comes before the check for a picture, so the number follows the slider even when there is
    // nothing to import.
    thresholdValue_->setText(QStringLiteral("%1 %").arg(threshold_->value()));
    if (!picture_) {
        preview_->setPattern({});
        return;
    }
    const led::PictureImport result = led::importPicture(*picture_, settings());
    preview_->setPattern(result.pattern);
    scale_->setText(importScaleText(result, application_.decimalSeparator()));
    const QString warning = importWarningText(result);
    warning_->setText(warning);
    // An empty warning hides the label, so that it takes no room in the layout and a warning from
    // earlier settings does not linger.
    warning_->setVisible(!warning.isEmpty());
}

} // namespace led::ui
