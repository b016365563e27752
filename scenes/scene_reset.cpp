// Resetting every scene at once.
#include "scenes/scenes.h"

#include "scenes/scene_rules.h"

void resetScenes() {
    // Calls the ten resets in scene order, scene 1 first and scene 10 last, each once per call.
    for (void (*reset)() : {resetOpening, resetSlideShowOne, resetLeafSwirl, resetSlideShowTwo,
                            resetGreetings, resetCubeWall, resetCredits, resetWallPan, resetRetro,
                            resetFinale})
        reset();
}
