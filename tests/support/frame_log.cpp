// The demo's frame log as tests read it.
#include "tests/support/frame_log.h"

#include "tests/support/temp_folder.h"

#include <cstdio>

// The frame in one line of the log, if the line holds one.
static bool parseFrame(const std::string& line, LoggedFrame& frame) {
    // A line counts only when all four fields scan. Any text after the fourth field is ignored.
    return std::sscanf(line.c_str(), "%d %lf %d %lf", &frame.frame, &frame.seconds, &frame.scene,
                       &frame.milliseconds) == 4;
}

std::vector<LoggedFrame> readFrameLog(const std::string& path) {
    const std::string text = readFile(path);
    std::vector<LoggedFrame> frames;
    // Only lines ended by a newline are read, so a last line without its newline yet is left out.
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1) {
        LoggedFrame frame;
        // Reading stops at the first line that does not parse, so any frames after it are dropped
        // too.
        if (!parseFrame(text.substr(start, end - start), frame))
            break;
        frames.push_back(frame);
    }
    return frames;
}

LoggedFrame lastLoggedFrame(const std::string& path) {
    const std::string text = readFile(path);
    const std::size_t end = text.rfind('\n');
    if (end == std::string::npos)
        return LoggedFrame{};
    // Looks for the newline before the last one. With none, the line starts at 0: for "1 0.5 1
    // 16\n", end is 10, start is npos and first is 0.
    const std::size_t start = end == 0 ? std::string::npos : text.rfind('\n', end - 1);
    LoggedFrame frame;
    const std::size_t first = start == std::string::npos ? 0 : start + 1;
    if (!parseFrame(text.substr(first, end - first), frame))
        return LoggedFrame{};
    return frame;
}
