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

// The first sample of the stereo frame at `seconds`.
static std::size_t sampleAt(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * bassmodRate)) * 2;
}

std::vector<std::int16_t> musicBetween(const std::vector<std::int16_t>& music, double from,
                                       double to) {
    std::vector<std::int16_t> stretch(sampleAt(to) - std::min(sampleAt(from), sampleAt(to)), 0);
    // A stretch that ends before it starts is empty, not a copy of a negative length.
    if (sampleAt(from) < std::min(music.size(), sampleAt(to)))
        std::copy(music.begin() + static_cast<std::ptrdiff_t>(sampleAt(from)),
                  music.begin() + static_cast<std::ptrdiff_t>(std::min(music.size(), sampleAt(to))),
                  stretch.begin());
    return stretch;
}

std::vector<std::int16_t> takeMusicBetween(std::vector<std::int16_t>&& music, double from,
                                           double to) {
    const std::size_t first = std::min(sampleAt(from), music.size());
    music.erase(music.begin(), music.begin() + static_cast<std::ptrdiff_t>(first));
    music.resize(sampleAt(to) - std::min(sampleAt(from), sampleAt(to)), 0);
    return std::move(music);
}
