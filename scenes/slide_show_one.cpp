// Scene 2: four flip-books in turn, then the leaf swirl.
#include "scenes/scenes.h"

#include "scenes/scene_rules.h"

namespace {
// The scene's own state, with the values it starts from.
struct SceneState {
    SlideShow slideShow = {0.0f, 0};
};
}  // namespace

static SceneState state;

static const SlideTable slides = {&DemoRecord::morvaSequence, &DemoRecord::gruntSequence,
                                  &DemoRecord::ankan2Sequence, &DemoRecord::topatisenSequence};

void sceneSlideShowOne() {
    playSlideShow(state.slideShow, slides, 3);
}

void resetSlideShowOne() {
    state = SceneState{};
}
