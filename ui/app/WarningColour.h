#pragma once
// The one colour of the warnings that the disc view and the dialogs show
// under what they made.

class QLabel;

namespace led::ui {

// Writes label's text in the warning colour, a dark red that reads on a
// window's face.
void showAsWarning(QLabel* label);

} // namespace led::ui
