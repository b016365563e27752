// Dispatch table from scene number to scene routine.
#include "driver/scene_dispatch.h"

// Indexed by scene number; entry 0 is not a scene.
static const SceneRoutine sceneTable[endOfDemo] = {};

SceneRoutine sceneRoutine(SceneId scene) {
    if (scene < firstScene || scene >= endOfDemo)
        return nullptr;
    return sceneTable[scene];
}
