// Writing the frame log.
#include "driver/frame_log.h"

#include <cerrno>
#include <cstring>

using SteadyClock = std::chrono::steady_clock;

static std::string cannotWrite(const std::string& path) {
    return "cannot write the frame log '" + path + "' of --frame-log: " + std::strerror(errno);
}

std::string openFrameLog(FrameLog& log, const std::string& path) {
    errno = 0;
    log.file = std::fopen(path.c_str(), "w");
    if (!log.file)
        return cannotWrite(path);
    log.path = path;
    return "";
}

void startFrameLog(FrameLog& log) {
    log.lastPresent = SteadyClock::now();
}

void logPresentedFrame(FrameLog& log, SceneId scene) {
    if (!log.file)
        return;
    const SteadyClock::time_point now = SteadyClock::now();
    const double milliseconds =
        std::chrono::duration<double, std::milli>(now - log.lastPresent).count();
    log.lastPresent = now;
    // Each line is flushed, so that the log can be followed while the demo runs.
    std::fprintf(log.file, "%d %.3f %d %.3f\n", log.frames, DemoState.demoTime, scene,
                 milliseconds);
    std::fflush(log.file);
    log.frames += 1;
}

std::string closeFrameLog(FrameLog& log) {
    if (!log.file)
        return "";
    errno = 0;
    const bool failed = std::ferror(log.file) != 0;
    const bool closeFailed = std::fclose(log.file) != 0;
    log.file = nullptr;
    return failed || closeFailed ? cannotWrite(log.path) : "";
}
