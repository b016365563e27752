// Replaying the timeline: the fixed-step frames of the capture, with the drawing switched off.
#include "driver/replay.h"

#include "driver/frame.h"
#include "driver/music.h"
#include "platform/bassmod.h"
#include "scenes/demo_state.h"

#include <climits>
#include <cmath>

int frameAtTime(double seconds, int fps) {
    // An infinite time gives INT_MAX frames, so replayTo runs until replayFrame reports the demo
    // over.
    if (std::isinf(seconds))
        return INT_MAX;
    return static_cast<int>(std::ceil(seconds * fps - 1e-6));
}

bool replayFrame(int frame, float step) {
    // Drawing is off only for this step and back on after, so the next live or shown frame draws.
    DemoState.drawing = false;
    const bool shown = stepFrame(step, [frame, step] {
        musicOfflineAdvanceTo((frame + 1) * static_cast<double>(step), nullptr);
    });
    DemoState.drawing = true;
    return shown;
}

void replayTo(double seconds) {
    const float step = 1.0f / static_cast<float>(replayFps);
    const int frames = frameAtTime(seconds, replayFps);
    // The offline clock must exist before the first replayFrame advances it; it is released again
    // after the loop.
    startOfflineMusic();
    for (int frame = 0; frame < frames; ++frame)
        if (!replayFrame(frame, step))
            break;
    releaseMusic();
}
