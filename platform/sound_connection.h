// One connection to the sound server and its playback stream, carried on by a PulseAudio main
// loop; private to the sound device (sound_output.cpp). Nothing here waits on the server.
#pragma once

#include <pulse/pulseaudio.h>

#include <chrono>

using SteadyClock = std::chrono::steady_clock;

// Used by one thread at a time, the one that runs its main loop.
struct SoundConnection {
    pa_context* context = nullptr;    // null: no attempt under way
    pa_stream* stream = nullptr;      // made once the server has let the context in
    SteadyClock::time_point started;  // when the attempt began
    bool probePending = false;        // a timing question is on its way
    SteadyClock::time_point probeSent;
};

enum class SoundAttempt { pending, ready, failed };

// Starts connecting to the default server on `loop`, which carries the attempt on.
void startSoundAttempt(SoundConnection& link, pa_mainloop* loop, pa_context_flags_t flags);

// Where the attempt stands; creates the stream, at bassmodRate with a queue of `queueFrames`,
// once the server has let the context in.
SoundAttempt advanceSoundAttempt(SoundConnection& link, unsigned queueFrames);

// Disconnects and forgets the stream and the context; the server is not waited for.
void dropSoundConnection(SoundConnection& link);

// The stream's latency, s; negative while the stream does not know it yet.
double soundLatency(const SoundConnection& link);

// Asks the server for the stream's timing every `every`: the answers keep the latency fresh.
// Returns false once a question has waited `stall` for its answer: the server has stopped.
bool soundServerAnswers(SoundConnection& link, SteadyClock::duration every,
                        SteadyClock::duration stall);

// Runs `loop` once: waits up to `microseconds` for the server, then handles what came.
void runSoundLoopOnce(pa_mainloop* loop, int microseconds);
