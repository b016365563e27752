// Stand-in for the windowing system's message box, which this platform does not have.
#pragma once

// Shows `text` to the user under `caption` with a single OK button, and returns once it has been
// seen. Here that is one line on standard error: the caption, a colon and the text, with control
// bytes and invalid UTF-8 escaped (platform/printable_text.h).
void showMessageBox(const char* text, const char* caption);
