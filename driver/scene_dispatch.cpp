// Dispatch table from scene number to scene routine.
#include "driver/scene_dispatch.h"

#include "scenes/scenes.h"

// Indexed by scene number; entry 0 is not a scene.
static const SceneRoutine sceneTable[endOfDemo] = {
    nullptr,           sceneOpening,  sceneSlideShowOne, sceneLeafSwirl, sceneSlideShowTwo,
    sceneGreetings,    sceneCubeWall, sceneCredits,      sceneWallPan,   sceneRetro,
    sceneFinale};

SceneRoutine sceneRoutine(SceneId scene) {
    if (scene < firstScene || scene >= endOfDemo)
        return nullptr;
    return sceneTable[scene];
}
