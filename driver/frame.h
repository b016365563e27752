// One pass of the demo's frame, shared by the real-time loop and the fixed-step drivers.
#pragma once

#include <functional>

// Clears colour and depth, loads the identity and runs the current scene's routine. Returns false,
// having run no scene, when the scene number says the demo is over.
bool renderFrame();

// A whole frame at a given frame time, after the events and the clock: sets DemoState.frameDelta,
// renders, and for a frame that is shown calls `present`, then updates the beat pulse. With
// `show` false (the viewer has ended the demo) the scene still runs, but nothing is presented
// and the beat pulse stays. Returns false when nothing was presented: the demo was already over,
// or `show` was false.
bool stepFrame(float frameDelta, const std::function<void()>& present, bool show = true);
