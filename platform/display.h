// Whether a graphical display can be reached, asked before any window is made.
#pragma once

// True when the windowing system accepts a connection. The graphics library aborts the process
// when it cannot open the display, so the programs ask first and fail with a message instead.
bool displayAvailable();
