#include "ui/commands/ImageImportDialog.h"

#include "ui/drawing/PatternPicture.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace led::ui {

ImageImportDialog::ImageImportDialog(QWidget* parent)
    : QDialog(parent),
      threshold_(new QSlider(Qt::Horizontal)),
      thresholdValue_(new QLabel),
      invert_(new QCheckBox(tr("Светлое на тёмном (инвертировать)"))),
      firstColumn_(new QSpinBox),
      preview_(new PatternPicture)
{
    setObjectName(QStringLiteral("imageImportDialog"));
    threshold_->setObjectName(QStringLiteral("threshold"));
    threshold_->setRange(0, led::kMaxThresholdPercent);
    threshold_->setValue(led::kDefaultThresholdPercent);
    threshold_->setAccessibleName(tr("Порог яркости"));
    invert_->setObjectName(QStringLiteral("invert"));
    firstColumn_->setObjectName(QStringLiteral("firstColumn"));
    // Columns are counted from 1 here, as a user counts them.
    firstColumn_->setRange(1, led::kColumnCount);
    preview_->setObjectName(QStringLiteral("preview"));
    preview_->setAccessibleName(tr("Результат"));

    auto* thresholdRow = new QHBoxLayout;
    thresholdRow->addWidget(threshold_);
    thresholdRow->addWidget(thresholdValue_);
    auto* form = new QFormLayout;
    form->addRow(tr("Порог яркости:"), thresholdRow);
    form->addRow(QString(), invert_);
    form->addRow(tr("С колонки:"), firstColumn_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Применить"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(preview_, 0, Qt::AlignHCenter);
    layout->addWidget(buttons);

    connect(threshold_, &QSlider::valueChanged, this, &ImageImportDialog::onSettingChanged);
    connect(invert_, &QCheckBox::toggled, this, &ImageImportDialog::onSettingChanged);
    connect(firstColumn_, &QSpinBox::valueChanged, this, &ImageImportDialog::onSettingChanged);
    onSettingChanged();
}

void ImageImportDialog::setPicture(const led::GreyImage& picture, const QString& fileName)
{
    picture_ = picture;
    setWindowTitle(tr("Импорт изображения — %1").arg(fileName));
    onSettingChanged();
}

led::ImageImportSettings ImageImportDialog::settings() const
{
    return {.thresholdPercent = threshold_->value(), .invert = invert_->isChecked(),
            .firstColumn = firstColumn_->value() - 1};
}

led::LedPattern ImageImportDialog::pattern() const
{
    return picture_ ? led::imageToPattern(*picture_, settings()) : led::LedPattern{};
}

void ImageImportDialog::onSettingChanged()
{
    thresholdValue_->setText(tr("%1 %").arg(threshold_->value()));
    preview_->setPattern(pattern());
}

} // namespace led::ui
