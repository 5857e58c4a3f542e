#pragma once
// How the main window presents itself to assistive technology.

class QWidget;

namespace led::ui {

// Makes a screen reader see window as a window (QAccessible::Window, which
// AT-SPI calls a frame). Qt gives a plain top-level QWidget the role Client,
// a filler to AT-SPI, as it would any panel inside a window. Call before the
// window's accessible interface is first asked for, that is, in its
// constructor.
void exposeAsWindow(QWidget* window);

} // namespace led::ui
