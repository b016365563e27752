// Scene 2: four flip-books in turn, then the leaf swirl.
#include "scenes/scenes.h"

#include "scenes/scene_rules.h"

static SlideShow slideShow = {0.0f, 0};

static const SlideTable slides = {&DemoRecord::morvaSequence, &DemoRecord::gruntSequence,
                                  &DemoRecord::ankan2Sequence, &DemoRecord::topatisenSequence};

void sceneSlideShowOne() {
    playSlideShow(slideShow, slides, 3);
}
