// The music: started once after loading, polled once per presented frame, released at shutdown.
#pragma once

#include <cstdint>

// Opens the sound device and starts "tramolune.xm", reporting failures on standard output. The
// demo goes on without music after either failure.
void startMusic();

// As startMusic, with the same messages, but the music starts `seconds` into the module.
void startMusicAt(double seconds);

// Starts the music `seconds` into the module again after releaseMusic, printing nothing: start-up
// has reported any failure once.
void restartMusicAt(double seconds);

// Starts the module on the player's offline clock at 0, printing nothing: the timeline's replay
// then moves the clock on frame by frame and reads the rows from it. Without a readable module
// the position reads as failure, as it does in the demo.
void startOfflineMusic();

// Turns the music's play position into DemoState.beatPulse; called after each presented frame.
void updateBeatPulse();

// The same update for a given play position (row in the high 16 bits, all bits set for none):
// rows that are multiples of 4 set the pulse to 1, then it falls by 3 per second of frameDelta.
void updateBeatPulseAt(std::uint32_t position);

// Stops playback and releases the sound device.
void releaseMusic();
