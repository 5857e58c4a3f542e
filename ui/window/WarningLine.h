#pragma once
// The passive text beside the fields that says what would spoil the image of
// the last Generate: one warning a line, word-wrapped, in the free area right
// of the fields and above the grid. It changes only with the result labels,
// since typing changes nothing until the next Generate, and says so.
//
// A screen reader gets it as static text. Its name is the text shown, so that
// the toolkit's name-changed event carries each new list; its description
// holds the whole list when not all of it fits and the shown text ends in "…".

#include <QLabel>
#include <QStringList>

namespace led::ui {

class WarningLine : public QLabel {
    Q_OBJECT

public:
    // Placed at its fixed place in parent, which is the main window.
    explicit WarningLine(QWidget* parent);

    // warnings: the sentences of the last Generate, in the model's order;
    // none says that nothing spoils the image.
    void showWarnings(const QStringList& warnings);
    // The last Generate's image could not be judged: says so instead.
    void showUnjudged();

private:
    bool fits(const QString& text) const;
};

} // namespace led::ui
