// The frame log of --frame-log: one line per presented frame, for measuring a live run.
#pragma once

#include "scenes/demo_state.h"

#include <sys/types.h>

#include <chrono>
#include <string>

struct FrameLog {
    int fd = -1;  // -1: no log asked for, or logging stopped at a failed write
    std::string path;
    int frames = 0;       // lines written so far
    off_t length = 0;     // bytes of the whole lines written so far
    std::string failure;  // why logging stopped; empty while it goes on
    std::chrono::steady_clock::time_point lastPresent;  // or the start of the live run
};

// Creates (or empties) the file. Returns an empty string, or the message naming the option and
// the file when it cannot be written.
std::string openFrameLog(FrameLog& log, const std::string& path);

// Marks the start of the live run, from which the first frame's time is measured.
void startFrameLog(FrameLog& log);

// After a present: "FRAME SECONDS SCENE MILLISECONDS", the frame from 0, the demo time after
// it, the scene that ran, the wall-clock time since the previous present. Does nothing without a
// file. A line that cannot be written (a full disk) is said at once on standard error with its
// reason; the file is cut back to its last whole line and logging stops, while the demo plays on.
void logPresentedFrame(FrameLog& log, SceneId scene);

// Closes the file. Returns an empty string, or the message when a line could not be written.
std::string closeFrameLog(FrameLog& log);
