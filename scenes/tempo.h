// The music's tempo: the beat, the bar and every scene timing are built from it.
#pragma once

#include "platform/bassmod.h"

// "tramolune.xm" plays at 131 BPM with speed 6 (ticks per row); a beat is 4 rows, a bar 16.
constexpr int musicBpm = 131;
constexpr int musicSpeed = 6;
constexpr int rowsPerBeat = 4;
constexpr int rowsPerBar = 16;

// A tick lasts 2.5 / BPM s, which the player renders as whole frames at bassmodRate, rounded
// down (916 at 48000): a bar is a whole number of frames, and lasts exactly 1.832 s.
constexpr unsigned tickFrames = bassmodRate * 5 / (2 * musicBpm);
constexpr unsigned barFrames = rowsPerBar * musicSpeed * tickFrames;

// The bar, s: a single division, so the very double of its decimal.
constexpr double barSeconds = static_cast<double>(barFrames) / bassmodRate;
