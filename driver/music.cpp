// Music start, beat pulse and release.
#include "driver/music.h"

#include "platform/bassmod.h"
#include "scenes/demo_state.h"
#include "scenes/tempo.h"

#include <cstdint>
#include <cstdio>
#include <iostream>

// The pulse that marks a beat (0.458 s) falls from 1 to 0 in a third of a second.
static constexpr double pulseFallPerSecond = 3.0;

static constexpr const char* moduleFile = "tramolune.xm";

// Set when start-up found no sound device: the demo then has no beat, and the frames replayed
// for a jump keep the pulse at 0 as the live ones do, although the offline clock knows the rows.
static bool silentShow = false;
// The device's state at the last frame, to say once when the stream goes and when it comes back.
static MusicDevice lastDevice = MusicDevice::none;

// The stderr line that says what to do when start-up found no sound device: "Can't initialize
// device" alone is lost among the loading lines on stdout.
static void adviseOnMissingDevice() {
    if (musicDevice() == MusicDevice::unanswered)
        std::fprintf(stderr, "velkor: the sound server does not answer; the demo plays without "
                             "sound (restart the server, PulseAudio or PipeWire)\n");
    else
        std::fprintf(stderr, "velkor: no sound server; start one (PulseAudio or PipeWire), or "
                             "run scripts/start-sound for a silent one (a null sink)\n");
}

void startMusic() {
    startMusicAt(0.0);
}

void startMusicAt(double seconds) {
    silentShow = !BASSMOD_Init(-1, 44100, 16);
    if (silentShow) {
        std::cout << "Bassmod: Can't initialize device\n";
        std::cout.flush();
        adviseOnMissingDevice();
        DemoState.beatPulse = 0.0f;  // whatever a replay to the start time left
    }
    BASSMOD_MusicFree();
    if (!BASSMOD_MusicLoad(false, moduleFile, 0, 0, 2))
        std::cout << "Can't play the file\n";
    musicPlayFrom(seconds);
}

// After a start with a device, without waiting for the sound server: a jump must not wait on
// it. The stream joins when the server answers, and the position follows the music's clock until
// then. After a start without one, a server that has come up since gives the music, and the beat.
void restartMusicAt(double seconds) {
    if (silentShow)
        silentShow = !BASSMOD_Init(-1, 44100, 16);
    else
        musicReopen();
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
    if (position != bassmodNoPosition && positionRow(position) % rowsPerBeat == 0)
        DemoState.beatPulse = 1.0f;
    if (DemoState.beatPulse > 0.0f) {
        DemoState.beatPulse =
            static_cast<float>(DemoState.beatPulse - pulseFallPerSecond * DemoState.frameDelta);
        if (DemoState.beatPulse < 0.0f)
            DemoState.beatPulse = 0.0f;
    }
}

static bool withoutStream(MusicDevice device) {
    return device == MusicDevice::lost || device == MusicDevice::stalled;
}

// One line when the stream fails and one when it is back; a connection that comes and goes at
// every rehearsal jump says nothing.
static void reportDeviceChange() {
    const MusicDevice device = musicDevice();
    if (device == lastDevice)
        return;
    if (device == MusicDevice::lost && !withoutStream(lastDevice))
        std::fprintf(stderr, "velkor: lost the sound server; the music goes on silently and "
                             "comes back when a server does (trying every second)\n");
    else if (device == MusicDevice::stalled && !withoutStream(lastDevice))
        std::fprintf(stderr, "velkor: the sound server stopped answering; the music goes on "
                             "silently and comes back when a server does (trying every second)\n");
    else if (device == MusicDevice::playing && withoutStream(lastDevice))
        std::fprintf(stderr, "velkor: the sound server is back; the music plays on\n");
    lastDevice = device;
}

void updateBeatPulse() {
    reportDeviceChange();
    updateBeatPulseAt(silentShow ? bassmodNoPosition : BASSMOD_MusicGetPosition());
}

void releaseMusic() {
    BASSMOD_Free();
}
