// The check for OpenGL errors after every frame: on in builds without NDEBUG (debug and the
// sanitizer build), off in release builds, where it costs nothing.
#pragma once

#include "scenes/demo_state.h"

#include <string>

#ifdef NDEBUG
constexpr bool glErrorsChecked = false;
#else
constexpr bool glErrorsChecked = true;
#endif

// Takes the pending OpenGL error, if any, and describes it with the scene that drew the frame and
// the frame's number, counted from 0 as the frame driver counts them: one line ending in a line
// end, or an empty text when no error is pending. Always empty where the check is off.
std::string glErrorReport(SceneId scene, long frame);

// Runs the check for a frame that has been drawn: where it finds an error, writes the report to
// standard error and aborts, so that no test run with the check on passes over a GL error.
void checkFrameForGlErrors(SceneId scene, long frame);
