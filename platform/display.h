// The connection to the graphical display, made before any window.
#pragma once

// Connects to the windowing system and keeps the connection until the program ends. Returns false
// when no display can be reached. The graphics library aborts the process when it cannot open the
// display, so the programs ask first and fail with a message instead; holding the connection keeps
// a virtual X server, which resets when its last client leaves, from resetting before the window
// is made.
bool holdDisplayConnection();
