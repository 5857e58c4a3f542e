#pragma once
// The dialog that puts a text into the grid in the dot font: the text, the
// column it starts in, whether it replaces the grid or is added to its lit
// cells, and a live picture of the grid as it will be. A note says when the
// text is wider than the grid or holds characters without a glyph. Made the
// first time it is asked for; it keeps its settings for the session.

#include "core/pattern/LedPattern.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace led::ui {

class PatternPicture;

class TextDialog : public QDialog {
    Q_OBJECT

public:
    explicit TextDialog(QWidget* parent);

    // Opens the dialog (window-modal) over a grid that shows gridPattern.
    void openOver(const led::LedPattern& gridPattern);
    // The grid as the dialog would leave it.
    led::LedPattern result() const;

signals:
    // The user chose to put the text in: result() at that moment.
    void patternChosen(const led::LedPattern& pattern);

private:
    void onSettingsChanged();
    void onAccepted();
    QString noteText() const;

    QLineEdit* text_;
    QSpinBox* column_;
    QRadioButton* replace_;
    QRadioButton* add_;
    PatternPicture* picture_;
    QLabel* note_;
    QDialogButtonBox* buttons_;
    led::LedPattern grid_;
};

} // namespace led::ui
