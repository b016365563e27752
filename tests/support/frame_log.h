// The demo's frame log (--frame-log) as tests read it: a line a presented frame.
#pragma once

#include <string>
#include <vector>

// One line of the log: the frame's number, the demo time after it, the scene it ran and the
// milliseconds it took. `seconds` is negative where no line was read.
struct LoggedFrame {
    int frame = 0;
    double seconds = -1.0;
    int scene = 0;
    double milliseconds = 0.0;
};

// The log's whole lines in order, up to the first that is not a frame's line.
std::vector<LoggedFrame> readFrameLog(const std::string& path);

// The log's latest whole line; its seconds are negative while there is none.
LoggedFrame lastLoggedFrame(const std::string& path);
