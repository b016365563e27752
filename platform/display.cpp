// Display connection through Xlib, the windowing system the graphics library uses here.
#include "platform/display.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <thread>

// A server that has just lost its last client resets and refuses connections for a moment, so a
// refused connection is tried again for a few seconds before the display counts as unreachable.
static Display* connectToDisplay() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return nullptr;
    for (int attempt = 0; attempt < 40; ++attempt) {
        if (Display* display = XOpenDisplay(nullptr))
            return display;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return nullptr;
}

bool holdDisplayConnection() {
    static Display* display = connectToDisplay();
    return display != nullptr;
}
