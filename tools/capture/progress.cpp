// The progress bar on standard error.
#include "tools/capture/capture.h"

#include <algorithm>
#include <chrono>

static constexpr int barWidth = 30;
static constexpr double redrawSeconds = 0.25;

static double secondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void startProgress(Progress& progress, int expectedFrames) {
    progress.expectedFrames = std::max(1, expectedFrames);
    progress.startSeconds = secondsNow();
    progress.lastShownSeconds = -1.0;
}

void showProgress(Progress& progress, int framesDone, bool last) {
    const double now = secondsNow();
    if (!last && now - progress.lastShownSeconds < redrawSeconds)
        return;
    progress.lastShownSeconds = now;
    const int expected = std::max(progress.expectedFrames, framesDone);
    const double done = static_cast<double>(framesDone) / std::max(1, expected);
    const double elapsed = now - progress.startSeconds;
    const double fps = elapsed > 0.0 ? framesDone / elapsed : 0.0;
    const int left = fps > 0.0 ? static_cast<int>((expected - framesDone) / fps + 0.5) : 0;
    const int filled = static_cast<int>(done * barWidth);
    std::fprintf(stderr, "\r[%s%s] %d/%d frames %3d%% %6.1f fps %d:%02d left ",
                 std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(barWidth - filled), '.').c_str(), framesDone,
                 expected, static_cast<int>(done * 100.0), fps, left / 60, left % 60);
    if (last)
        std::fputc('\n', stderr);
    std::fflush(stderr);
    noteProgressLineOpen(!last);
}
