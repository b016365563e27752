// Display connection through Xlib, the windowing system the graphics library uses here.
#include "platform/display.h"

#include <X11/Xlib.h>

bool holdDisplayConnection() {
    static Display* display = XOpenDisplay(nullptr);
    return display != nullptr;
}
