#pragma once
// A short notice that needs no answer, such as "Код скопирован: 14 строк":
// shown for a few seconds as a tooltip at the widget the user is working
// in, and passed to screen readers as an alert of that tooltip, so that it is
// heard as well as seen. No box to close, nothing that takes the focus.

class QString;
class QWidget;

namespace led::ui {

// How long the notice stays, unless the pointer or a key takes it away.
inline constexpr int kAnnouncementMilliseconds = 4000;

// near: where the notice shows, its centre; usually the focused widget.
void announce(QWidget* near, const QString& text);

} // namespace led::ui
