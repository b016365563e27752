// The demo's length in frames, as the tests pin it.
#pragma once

// Frames the fixed-step timeline presents at 60 fps, from the first scene to the end: the
// scenes' 121.248 s and the few frames by which each phase runs past its limit.
constexpr int framesAt60Fps = 7282;
