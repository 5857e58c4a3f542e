/*
 * Turns typed text into a grid pattern, either alone or laid over the drawing the dialog was
 * opened with. Each change of text, column or mode renders again and refreshes the preview and the
 * note beneath it. Accepting sends the same result() out through patternChosen, so the receiver
 * gets what the preview showed.
 */
#include "ui/commands/TextDialog.h"

#include "core/pattern/PatternOperations.h"
#include "core/pattern/TextLayout.h"
#include "core/pattern/TextLayoutNotes.h"
#include "ui/app/LabelCaption.h"
#include "ui/drawing/PatternPicture.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace led::ui {

namespace {

// The user counts columns from 1, as the cells' descriptions do.
constexpr int kFirstColumn = 1;

} // namespace

TextDialog::TextDialog(QWidget* parent)
    : QDialog(parent), text_(new QLineEdit(this)), column_(new QSpinBox(this)),
      replace_(new QRadioButton(labelCaptionWithMnemonic(led::Label::TextReplacesDrawing), this)),
      add_(new QRadioButton(labelCaptionWithMnemonic(led::Label::TextAddsToDrawing), this)), picture_(new PatternPicture(this)),
      note_(new QLabel(this)), buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("textDialog"));
    setWindowTitle(labelCaption(led::Label::TextDialog));
    text_->setObjectName(QStringLiteral("text"));
    column_->setObjectName(QStringLiteral("column"));
    column_->setRange(kFirstColumn, led::kColumnCount);
    replace_->setObjectName(QStringLiteral("replace"));
    add_->setObjectName(QStringLiteral("add"));
    // Checked before the connections are made; result() treats add_ being off as replacing.
    replace_->setChecked(true);
    picture_->setObjectName(QStringLiteral("preview"));
    picture_->setAccessibleName(labelCaption(led::Label::GridPreview));
    note_->setObjectName(QStringLiteral("note"));
    note_->setWordWrap(true);
    buttons_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Вставить"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(labelCaption(led::Label::Cancel));

    auto* fields = new QFormLayout;
    fields->addRow(labelCaptionWithMnemonic(led::Label::TextField), text_);
    fields->addRow(labelCaptionWithMnemonic(led::Label::TextColumn), column_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(replace_);
    layout->addWidget(add_);
    layout->addWidget(picture_);
    layout->addWidget(note_);
    layout->addWidget(buttons_);

    connect(text_, &QLineEdit::textChanged, this, &TextDialog::onSettingsChanged);
    connect(column_, &QSpinBox::valueChanged, this, &TextDialog::onSettingsChanged);
    // The two radio buttons share the dialog as parent and exclude each other, so add_ toggles
    // whichever one the user picks.
    connect(add_, &QRadioButton::toggled, this, &TextDialog::onSettingsChanged);
    connect(buttons_, &QDialogButtonBox::accepted, this, &TextDialog::onAccepted);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    onSettingsChanged();
}

void TextDialog::openOver(const led::LedPattern& gridPattern)
{
    // Must be set before the refresh below, because result() merges the text with grid_ when
    // adding is chosen. No widget changes here, so the refresh has to be called directly.
    grid_ = gridPattern;
    onSettingsChanged();
    // Text from the previous use stays in the field; selecting it lets the user type over it or
    // keep it.
    text_->selectAll();
    text_->setFocus();
    // Returns at once, so the caller learns the outcome from patternChosen; cancelling does not
    // emit it.
    open();
}

led::LedPattern TextDialog::result() const
{
    // Column 1 on screen is start column 0 for the renderer, and column 12 is 11.
    const led::LedPattern text = led::renderText(text_->text().toStdString(), column_->value() - kFirstColumn).pattern;
    // When adding, a cell is lit if the drawing or the text lights it, so text never clears a
    // cell. When replacing, grid_ plays no part.
    return add_->isChecked() ? led::litInEither(grid_, text) : text;
}

void TextDialog::onSettingsChanged()
{
    picture_->setPattern(result());
    note_->setText(noteText());
}

void TextDialog::onAccepted()
{
    // Emitted before accept(), so directly connected receivers run while the dialog is still open.
    emit patternChosen(result());
    accept();
}

QString TextDialog::noteText() const
{
    const int startColumn = column_->value() - kFirstColumn;
    // The notes come from the text's layout alone, so they are the same whether the text replaces
    // the drawing or adds to it.
    const led::TextLayout layout = led::renderText(text_->text().toStdString(), startColumn);
    QStringList notes;
    for (const std::string& note : led::textLayoutNotes(layout, startColumn, led::Language::Russian)) {
        notes << QString::fromStdString(note);
    }
    // Several notes become one paragraph for the label to wrap; with no notes the string is empty,
    // which clears the previous text.
    return notes.join(QLatin1Char(' '));
}

} // namespace led::ui
