// close-window WINDOW
//
// Asks the X client that owns WINDOW (a decimal or 0x window id) to close it,
// as a window manager's close button does: a WM_DELETE_WINDOW client
// message. The client then shuts down in its own way, so that its exit
// status tells whether it did so cleanly. Exits 0 once the message is sent,
// 1 when it cannot be.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: close-window WINDOW\n");
        return 1;
    }
    char* end = nullptr;
    const Window window = std::strtoul(argv[1], &end, 0);
    if (*end || window == 0) {
        std::fprintf(stderr, "close-window: not a window id: %s\n", argv[1]);
        return 1;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "close-window: cannot open the display\n");
        return 1;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    if (!sent) {
        std::fprintf(stderr, "close-window: the message could not be sent\n");
        return 1;
    }
    return 0;
}
