// The scene routine selected by a scene number.
#pragma once

#include "scenes/demo_state.h"

using SceneRoutine = void (*)();

// The routine of scene 1 to 10, or null for any other number (nothing runs for it).
SceneRoutine sceneRoutine(SceneId scene);
