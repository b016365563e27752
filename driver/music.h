// The music: started once after loading, polled once per presented frame, released at shutdown.
#pragma once

// Opens the sound device and starts "tramolune.xm", reporting failures on standard output.
void startMusic();

// Turns the music's play position into DemoState.beatPulse; called after each presented frame.
void updateBeatPulse();

// Stops playback and releases the sound device.
void releaseMusic();
