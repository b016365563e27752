// Offline mode: the module advances to the caller's clock instead of a sound device's.
#include "platform/bassmod_parts.h"

#include <algorithm>
#include <cmath>

static bool offline = false;
static std::uint64_t clockFrames = 0;  // frames since musicOfflineStart

void musicOfflineStart() {
    offline = true;
    clockFrames = 0;
}

void musicOfflineAdvanceTo(double seconds, std::vector<std::int16_t>* pcm) {
    // The comparison comes before rounding, so a time that is not past the clock, or NaN, leaves
    // the clock as it is; the clock never moves back.
    if (!offline || !(seconds * bassmodRate > static_cast<double>(clockFrames)))
        return;
    const auto target = static_cast<std::uint64_t>(std::llround(seconds * bassmodRate));
    std::int16_t chunk[2 * 4096];
    while (clockFrames < target) {
        const auto frames =
            static_cast<std::size_t>(std::min<std::uint64_t>(target - clockFrames, 4096));
        // Frames count as heard only when `pcm` collects them, so a run without it renders muted
        // yet reaches each row at the same frame.
        renderModule(chunk, frames, pcm != nullptr);
        if (pcm)
            pcm->insert(pcm->end(), chunk, chunk + 2 * frames);
        clockFrames += frames;
    }
}

bool offlineModeOn() {
    return offline;
}

void leaveOfflineMode() {
    offline = false;
    clockFrames = 0;
}
