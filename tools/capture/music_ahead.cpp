// The music of a run, rendered offline before its first frame.
#include "tools/capture/capture.h"

#include "platform/bassmod.h"

#include <algorithm>
#include <cmath>

std::vector<std::int16_t> renderMusic(double endSeconds) {
    std::vector<std::int16_t> pcm;
    musicOfflineStart();
    // The same module the demo plays; a module that cannot be read leaves the run silent, as the
    // timeline's own start of the music reports.
    if (BASSMOD_Init(-1, bassmodOutputRate, 0) &&
        BASSMOD_MusicLoad(false, "tramolune.xm", 0, 0, 0) && BASSMOD_MusicPlay()) {
        for (double seconds = 1.0;; seconds += 1.0) {
            musicOfflineAdvanceTo(std::min(seconds, endSeconds), &pcm);
            if (seconds >= endSeconds || BASSMOD_MusicGetPosition() == bassmodNoPosition)
                break;
        }
    }
    BASSMOD_Free();
    return pcm;
}

std::vector<std::int16_t> musicBetween(const std::vector<std::int16_t>& music, double from,
                                       double to) {
    const auto sampleAt = [&music](double seconds) {
        return static_cast<std::size_t>(std::llround(seconds * bassmodRate)) * 2;
    };
    std::vector<std::int16_t> stretch(sampleAt(to) - std::min(sampleAt(from), sampleAt(to)), 0);
    if (sampleAt(from) < music.size())
        std::copy(music.begin() + static_cast<std::ptrdiff_t>(sampleAt(from)),
                  music.begin() + static_cast<std::ptrdiff_t>(std::min(music.size(), sampleAt(to))),
                  stretch.begin());
    return stretch;
}
