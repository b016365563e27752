// Writing the frame log.
#include "driver/frame_log.h"

#include "platform/printable_text.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

using SteadyClock = std::chrono::steady_clock;

static std::string cannotWrite(const std::string& path, int error) {
    return "cannot write the frame log '" + printableText(path) + "' of --frame-log: " +
           std::strerror(error);
}

std::string openFrameLog(FrameLog& log, const std::string& path) {
    log.fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (log.fd < 0)
        return cannotWrite(path, errno);
    log.path = path;
    return "";
}

void startFrameLog(FrameLog& log) {
    log.lastPresent = SteadyClock::now();
}

// Writes the whole line or returns the errno of the write that failed.
static int writeLine(int fd, const char* line, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, line, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : EIO;
        line += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

// Reports the failure now, when it happens, rather than at the end of the run. A line cut short
// is taken back so that the log ends with whole lines.
static void stopLogging(FrameLog& log, int error) {
    log.failure = cannotWrite(log.path, error);
    std::fprintf(stderr, "velkor: %s; the demo plays on without it\n", log.failure.c_str());
    // A device such as /dev/full cannot be cut, and holds no part of a line to take back.
    [[maybe_unused]] const int cut = ftruncate(log.fd, log.length);
    close(log.fd);
    log.fd = -1;
}

void logPresentedFrame(FrameLog& log, SceneId scene) {
    if (log.fd < 0)
        return;
    const SteadyClock::time_point now = SteadyClock::now();
    const double milliseconds =
        std::chrono::duration<double, std::milli>(now - log.lastPresent).count();
    log.lastPresent = now;
    // Each line goes straight to the file, so that the log can be followed while the demo runs.
    char line[128];
    const int size = std::snprintf(line, sizeof line, "%d %.3f %d %.3f\n", log.frames,
                                   DemoState.demoTime, scene, milliseconds);
    const int error = writeLine(log.fd, line, static_cast<std::size_t>(size));
    if (error != 0) {
        stopLogging(log, error);
        return;
    }
    log.length += size;
    log.frames += 1;
}

std::string closeFrameLog(FrameLog& log) {
    if (log.fd >= 0 && close(log.fd) != 0 && log.failure.empty())
        log.failure = cannotWrite(log.path, errno);
    log.fd = -1;
    return log.failure;
}
