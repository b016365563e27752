// Scene 4: four more flip-books in turn, then the greetings.
#include "scenes/scenes.h"

#include "scenes/scene_rules.h"

namespace {
// The scene's own state, with the values it starts from.
struct SceneState {
    SlideShow slideShow = {0.0f, 0};
};
}  // namespace

static SceneState state;

static const SlideTable slides = {&DemoRecord::weed1Sequence, &DemoRecord::weed2Sequence,
                                  &DemoRecord::weed3Sequence, &DemoRecord::pvnSequence};

void sceneSlideShowTwo() {
    playSlideShow(state.slideShow, slides, 5);
}

void resetSlideShowTwo() {
    state = SceneState{};
}
