// One pass of the demo's frame, shared by the real-time loop and the fixed-step drivers.
#pragma once

#include <functional>

// Clears colour and depth, loads the identity and runs the current scene's routine. Returns false,
// having run no scene, when the scene number says the demo is over.
bool renderFrame();

// A whole frame at a given frame time, as the main loop runs it but without a clock or events:
// sets DemoState.frameDelta, renders, and for a frame that is shown calls `present`, then updates
// the beat pulse. Returns false when the demo was already over and nothing was presented.
bool stepFrame(float frameDelta, const std::function<void()>& present);
