// Music start, beat pulse and release.
#include "driver/music.h"

void startMusic() {}

void updateBeatPulse() {}

void releaseMusic() {}
