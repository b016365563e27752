// SIGINT and SIGTERM end the demo as Escape does, so that the window is closed and the screen's
// own display mode comes back before the program goes.
#pragma once

// Catches SIGINT and SIGTERM from here on: the first one is only noted, for the loop to end the
// demo in order; a second one ends the program at once, as the signal would without this, for a
// program that is stuck elsewhere.
void catchEndSignals();

// The signal that asked the demo to end, or 0 while none has.
int caughtEndSignal();

// After the orderly end, ends the program by the signal that asked for it, so that whoever
// started it sees it ended by that signal (a shell reports 130 for SIGINT, 143 for SIGTERM).
// Returns only when no signal was caught.
void endByCaughtSignal();
