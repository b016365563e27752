// Music start, beat pulse and release.
#include "driver/music.h"

#include "platform/bassmod.h"
#include "scenes/demo_state.h"

#include <cstdint>
#include <iostream>

// "tramolune.xm" plays at 131 BPM with speed 6: a beat is 4 rows (0.458 s), and the pulse that
// marks it falls from 1 to 0 in a third of a second.
static constexpr int rowsPerBeat = 4;
static constexpr double pulseFallPerSecond = 3.0;

static constexpr const char* moduleFile = "tramolune.xm";

void startMusic() {
    startMusicAt(0.0);
}

void startMusicAt(double seconds) {
    if (!BASSMOD_Init(-1, 44100, 16))
        std::cout << "Bassmod: Can't initialize device\n";
    BASSMOD_MusicFree();
    if (!BASSMOD_MusicLoad(false, moduleFile, 0, 0, 2))
        std::cout << "Can't play the file\n";
    musicPlayFrom(seconds);
}

void restartMusicAt(double seconds) {
    BASSMOD_Init(-1, 44100, 16);
    BASSMOD_MusicLoad(false, moduleFile, 0, 0, 2);
    musicPlayFrom(seconds);
}

void startOfflineMusic() {
    musicOfflineStart();
    BASSMOD_Init(-1, 44100, 16);
    BASSMOD_MusicLoad(false, moduleFile, 0, 0, 2);
    BASSMOD_MusicPlay();
}

void updateBeatPulseAt(std::uint32_t position) {
    // The failure value, all bits set, reads as row -1 and never starts a beat.
    const std::int32_t row = static_cast<std::int32_t>(position) >> 16;
    if (row % rowsPerBeat == 0)
        DemoState.beatPulse = 1.0f;
    if (DemoState.beatPulse > 0.0f) {
        DemoState.beatPulse =
            static_cast<float>(DemoState.beatPulse - pulseFallPerSecond * DemoState.frameDelta);
        if (DemoState.beatPulse < 0.0f)
            DemoState.beatPulse = 0.0f;
    }
}

void updateBeatPulse() {
    updateBeatPulseAt(BASSMOD_MusicGetPosition());
}

void releaseMusic() {
    BASSMOD_Free();
}
