// The capture's progress on standard error: a bar redrawn in place on a terminal, a plain line
// every tenth of the run in a log or a pipe.
#include "tools/capture/capture.h"

#include <algorithm>
#include <chrono>

#include <unistd.h>

static constexpr int barWidth = 30;
// The terminal bar is redrawn at most four times a second; a last call always draws, so the final
// count is never skipped.
static constexpr double redrawSeconds = 0.25;
static constexpr int plainLineSteps = 10;

static double secondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void startProgress(Progress& progress, int expectedFrames, double replaySeconds) {
    // At least 1, so the divisions by expectedFrames below never divide by zero.
    progress.expectedFrames = std::max(1, expectedFrames);
    progress.onTerminal = isatty(STDERR_FILENO) == 1;
    progress.startSeconds = secondsNow();
    // Negative, so the first call to showProgress is never held back by the redraw interval.
    progress.lastShownSeconds = -1.0;
    progress.plainLinesShown = 0;
    if (replaySeconds > 0.0)
        std::fprintf(stderr, "replaying to %.3f s\n", replaySeconds);
}

void startCounting(Progress& progress) {
    // Restarts the clock, so the elapsed time and the frame rate leave out whatever ran before
    // this call.
    progress.startSeconds = secondsNow();
}

static void showBar(int framesDone, int expected, double elapsed, bool last) {
    const double done = static_cast<double>(framesDone) / expected;
    const double fps = elapsed > 0.0 ? framesDone / elapsed : 0.0;
    // For 150 of 600 frames after 5 s: done is 0.25, fps 30, left (450 / 30 + 0.5) = 15 s, and
    // filled is 7 of the 30 characters.
    const int left = fps > 0.0 ? static_cast<int>((expected - framesDone) / fps + 0.5) : 0;
    const int filled = static_cast<int>(done * barWidth);
    std::fprintf(stderr, "\r[%s%s] %d/%d frames %3d%% %6.1f fps %d:%02d left ",
                 std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(barWidth - filled), '.').c_str(), framesDone,
                 expected, static_cast<int>(done * 100.0), fps, left / 60, left % 60);
    if (last)
        std::fputc('\n', stderr);
    std::fflush(stderr);
    // Records whether the bar's line is left without a newline, so another message can start on a
    // fresh line.
    noteProgressLineOpen(!last);
}

// One line for each tenth of the run reached since the last one, and one for an early end.
static void showPlainLine(Progress& progress, int framesDone, int expected, double elapsed,
                          bool last) {
    const int steps =
        static_cast<int>(static_cast<long long>(framesDone) * plainLineSteps / expected);
    // Nothing new unless another tenth was passed; a last call on a run that ended short always
    // prints.
    if (steps <= progress.plainLinesShown && !(last && framesDone < expected))
        return;
    progress.plainLinesShown = steps;
    const int seconds = static_cast<int>(elapsed + 0.5);
    std::fprintf(stderr, "%d/%d frames %3d%% %d:%02d elapsed\n", framesDone, expected,
                 static_cast<int>(100.0 * framesDone / expected), seconds / 60, seconds % 60);
    std::fflush(stderr);
}

void showProgress(Progress& progress, int framesDone, bool last) {
    const double now = secondsNow();
    // A run longer than expected counts its frames as the total, keeping the percentage at most
    // 100 and the time left at zero or more.
    const int expected = std::max(progress.expectedFrames, framesDone);
    const double elapsed = now - progress.startSeconds;
    if (!progress.onTerminal) {
        showPlainLine(progress, framesDone, expected, elapsed, last);
        return;
    }
    if (!last && now - progress.lastShownSeconds < redrawSeconds)
        return;
    progress.lastShownSeconds = now;
    showBar(framesDone, expected, elapsed, last);
}
