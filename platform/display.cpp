// Display check through Xlib, the windowing system the graphics library uses here.
#include "platform/display.h"

#include <X11/Xlib.h>

bool displayAvailable() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}
