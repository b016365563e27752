// The music: started once after loading, polled once per presented frame, released at shutdown.
#pragma once

#include <cstdint>

// Opens the sound device and starts "tramolune.xm", reporting failures on standard output, and
// without a device one more line on standard error saying what to do. The demo goes on without
// music after either failure; without a device it has no beat, and the beat pulse is set to 0.
void startMusic();

// As startMusic, with the same messages, but the music starts `seconds` into the module.
void startMusicAt(double seconds);

// Starts the music `seconds` into the module again after releaseMusic, printing nothing: start-up
// has reported any failure once. When start-up had a device, never waits on the sound server: the
// music plays on its own clock until the stream joins. When it had none, tries the device again
// (up to 2 s), and with one the demo has its beat back.
void restartMusicAt(double seconds);

// Starts the module on the player's offline clock at 0, printing nothing: the timeline's replay
// then moves the clock on frame by frame and reads the rows from it. Without a readable module
// the position reads as failure, as it does in the demo.
void startOfflineMusic();

// Turns the music's play position into DemoState.beatPulse; called after each presented or
// replayed frame. When start-up found no device, the position reads as failure here also for the
// offline clock of a replay. Says on standard error, once each, when the sound stream fails and
// when it is back.
void updateBeatPulse();

// The same update for a given play position (row in the high 16 bits, all bits set for none):
// rows that are multiples of 4 set the pulse to 1, then it falls by 3 per second of frameDelta.
void updateBeatPulseAt(std::uint32_t position);

// Stops playback and releases the sound device.
void releaseMusic();
