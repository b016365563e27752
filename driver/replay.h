// The timeline replayed at the fixed step without drawing: how the demo starts at any time.
#pragma once

#include "scenes/scene_rules.h"

#include <functional>

// The scenes' lengths add up to this; the fixed-step timeline runs a few frames longer.
constexpr double nominalDemoSeconds = nominalDemoLength();

// The step of the replay and of the capture's default rate, s.
constexpr int replayFps = 60;

// The frame shown from `seconds` on at `fps` frames a second: the first whose index reaches
// seconds × fps. The tolerance keeps a whole-frame time such as 2 s at 30 fps on its frame
// despite the decimal's rounding.
int frameAtTime(double seconds, int fps);

// Runs one frame of the fixed-step timeline without drawing it: the scene advances by `step`,
// the offline music clock moves on to the end of frame `frame` and the beat pulse is read from
// it, exactly as a drawn fixed-step frame does. Returns false when the demo was already over.
bool replayFrame(int frame, float step);

// Replays frames 0 .. ceil(60 × seconds) - 1 from the state start-up leaves, with the module on
// the offline clock, and releases the module player again. The scenes, the flip-books, the beat
// pulse and the OpenGL state are then what a fixed-step run has after those frames. Prints
// nothing. The caller starts the music and the clock.
void replayTo(double seconds);
