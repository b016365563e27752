// What the programs around the demo (capture, benchmarks) may use of the driver: start-up, the
// frame body and the real-time loop, the replay, the music, the events and the overlay, with the
// record they work on, and the --from check and the data folder that the command lines share. The
// other headers of this folder are the driver's own.
#pragma once

#include "driver/events.h"
#include "driver/frame.h"
#include "driver/hud.h"
#include "driver/main_loop.h"
#include "driver/music.h"
#include "driver/options.h"
#include "driver/replay.h"
#include "driver/startup.h"
#include "scenes/demo_state.h"
